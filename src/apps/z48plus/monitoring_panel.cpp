// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/monitoring_panel.h"

#include <QCoreApplication>
#include <QLabel>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "apps/z48plus/front_panel_art.h"
#include "panel/lcd/lcd_banners.h"
#include "panel/lcd/lcd_colour.h"
#include "widgets/colour_button.h"
#include "widgets/lcd/lcd.h"
#include "widgets/led.h"
#include "widgets/meter180.h"
#include "widgets/rocker_switch.h"

namespace z48plus {

namespace {

// Builds the front-panel replica at fixed pixel positions and paints the background behind it. The
// constructor makes the controls once, as children of the panel or of one of its frames, so Qt
// frees them with the panel and the member pointers hold for its life. Led(), Meter() and
// KeyFace() give controls of one kind the same look. ShowScales() can be called again at a later
// time with new ranges, and Key() finds a key through the order that Keys shares with
// panel::kKeypadKeys.
const QColor kStatusLit(28, 28, 255);
const QColor kStatusDark(0, 0, 85);
const QColor kCaption(226, 230, 234);

widgets::TLed *Led(QWidget *parent, const char *name, const char *caption, const QColor &lit,
                   const QColor &dark, int x, int y) {
  auto *led = new widgets::TLed(QString::fromUtf8(caption), lit, dark, parent);
  led->setObjectName(QString::fromLatin1(name));
  led->setCaptionColour(kCaption);
  // The small print of the controller's own legends; "Automático" must stay within the mode
  // column's recess, clear of the arrow keys.
  QFont font = led->font();
  font.setPixelSize(11);
  led->setFont(font);
  led->move(x, y);
  // The size hint is asked for last, with the caption and the small font already set.
  led->resize(led->sizeHint());
  return led;
}

// Picks the colour by the key's name; names not listed here, such as lr or sobe, fall through to
// grey.
QColor KeyFace(std::string_view name) {
  if (name == "pt")
    return {190, 30, 30}; // stop: red
  if (name == "pr")
    return {30, 140, 60}; // start: green
  if (name == "rst")
    return {200, 130, 20}; // reset: amber
  if (name == "mais" || name == "menos")
    return {40, 90, 170}; // page keys: blue, they stay on this computer
  return {70, 78, 90};
}

struct TMeterSpec {
  const char *name, *line1, *line2, *unit;
  int left, top;
};

// Two rows of four, 194 by 147, 3 pixels apart.
constexpr int kMeterLeft[4] = {5, 202, 399, 596};
// The columns step by 194 + 3 = 197, and the last ends at 596 + 194 = 790, within the panel's 798.
// The lower row ends at 334 + 147 = 481, above the generator bar at 486.
constexpr int kMeterTop[2] = {182, 334};

widgets::TMeter180 *Meter(QWidget *parent, const TMeterSpec &spec) {
  auto *meter = new widgets::TMeter180(parent);
  meter->setObjectName(QString::fromLatin1(spec.name));
  meter->setNameLine1(QString::fromUtf8(spec.line1));
  meter->setNameLine2(QString::fromUtf8(spec.line2));
  meter->setUnit(QString::fromUtf8(spec.unit));
  meter->setNeedleColour(QColor(255, 128, 0));
  meter->setGeometry(spec.left, spec.top, 194, 147);
  return meter;
}

} // namespace

TMonitoringPanel::TMonitoringPanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel2"));
  // The children are placed by absolute coordinates with no layout to move them, hence the fixed
  // size.
  setFixedSize(kWidth, kHeight);

  // Siblings stack in the order they are made: the two pictures come first so that the display,
  // LEDs and keys lie on top of them.
  FrontPanel = new TPicture(&PaintFaceplate, this);
  FrontPanel->setObjectName(QStringLiteral("FrontPanel"));
  FrontPanel->setGeometry(4, 3, kFaceplateWidth, kFaceplateHeight);
  StatusImage = new TPicture(&PaintStatusPlate, this);
  StatusImage->setObjectName(QStringLiteral("StatusImage"));
  StatusImage->setGeometry(35, 49, kStatusPlateWidth, kStatusPlateHeight);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(131, 55, 371, 64);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setAutoFillBackground(true);
  // The fill uses the Window role, the sunken edge Light and Dark. The changes are made on a copy
  // and show once it is set back on the frame.
  QPalette black = Panel1->palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::Light, QColor(110, 116, 124));
  black.setColor(QPalette::Dark, QColor(8, 8, 8));
  Panel1->setPalette(black);
  LCD1 = new widgets::TLCD(Panel1);
  LCD2 = new widgets::TLCD(Panel1);
  LCD1->setObjectName(QStringLiteral("LCD1"));
  LCD2->setObjectName(QStringLiteral("LCD2"));
  // Each TLCD is one line of the display, so both get the same columns, dot size and colours.
  for (widgets::TLCD *lcd : {LCD1, LCD2}) {
    lcd->setCols(20);
    lcd->setTamDOT(2);
    lcd->setBackGround(panel::clBlack);
    lcd->setPixelOn(panel::clAqua);
    lcd->setPixelOff(panel::kPanelPixelOff);
  }
  LCD1->move(3, 5);
  LCD2->move(3, 34);
  LCD1->setLine1Txt(panel::kStartupBannerLine1);
  LCD2->setLine1Txt(panel::StartupBannerLine2());

  // Status LEDs over the one-line diagram: mains OK, mains on load, generator on load,
  // generator OK.
  rok = Led(this, "rok", "", kStatusLit, kStatusDark, 41, 55);
  rac = Led(this, "rac", "", kStatusLit, kStatusDark, 41, 79);
  gac = Led(this, "gac", "", kStatusLit, kStatusDark, 41, 109);
  gok = Led(this, "gok", "", kStatusLit, kStatusDark, 41, 133);
  test = Led(this, "test", "Teste", kStatusLit, kStatusDark, 516, 58);
  autom = Led(this, "auto", "Automático", kStatusLit, kStatusDark, 516, 74);
  man = Led(this, "man", "Manual", kStatusLit, kStatusDark, 516, 90);
  desl = Led(this, "desl", "Desligado", kStatusLit, kStatusDark, 516, 106);
  alm = Led(this, "alm", "Alarme", QColor(255, 0, 0), QColor(128, 0, 0), 700, 50);
  alm->setFlashRate(1.0);
  OL = Led(this, "OL", "On line", widgets::TLed::kDefaultLitColour, QColor(0, 128, 0), 700, 68);

  botao = new widgets::TRockerSwitch(this);
  botao->setObjectName(QStringLiteral("botao"));
  botao->setGeometry(718, 88, 53, 63);
  botao->setLampColour(QColor(0, 255, 0));

  // Keys[i] must hold the button of kKeypadKeys[i], because Key() looks a name up in one array and
  // returns from the other.
  for (std::size_t i = 0; i < panel::kKeypadKeys.size(); ++i) {
    const panel::TKeyInfo &info = panel::kKeypadKeys[i];
    auto *key = new widgets::TColourButton(this);
    key->setObjectName(QString::fromLatin1(info.Name.data(), qsizetype(info.Name.size())));
    // translate() reads a C string, so Hint, like Caption below, must end in a null character.
    key->setHint(QCoreApplication::translate("keypad", info.Hint.data()));
    key->setFaceColour(KeyFace(info.Name));
    if (info.Name == "sobe")
      key->setGlyph(widgets::TColourButton::Glyph::ArrowUp);
    else if (info.Name == "desce")
      key->setGlyph(widgets::TColourButton::Glyph::ArrowDown);
    else
      key->setCaption(QCoreApplication::translate("keypad", info.Caption.data()));
    // Neither Tab nor a click moves the keyboard focus to a key.
    key->setFocusPolicy(Qt::NoFocus);
    key->setGeometry(info.Left, info.Top, panel::kKeyWidth, panel::kKeyHeight);
    Keys[i] = key;
  }

  g1 = Meter(this, {"g1", "Tensão", "Gerador", "V", kMeterLeft[0], kMeterTop[0]});
  g1->setToolTip(QStringLiteral("Tensão entre as fases 1 e 2 do gerador\nTensão\nGerador"));
  Pativa = Meter(this, {"Pativa", "Potência ", "Ativa", "kW", kMeterLeft[1], kMeterTop[0]});
  Preativa = Meter(this, {"Preativa", "Potência ", "Reativa", "kVAr", kMeterLeft[2], kMeterTop[0]});
  temp = Meter(this, {"temp", "Temperatura", "da Água", "°C", kMeterLeft[3], kMeterTop[0]});
  aa1 = Meter(this, {"aa1", "Corrente", "Fase - 1", "A", kMeterLeft[0], kMeterTop[1]});
  aa2 = Meter(this, {"aa2", "Corrente", "Fase - 2", "A", kMeterLeft[1], kMeterTop[1]});
  aa3 = Meter(this, {"aa3", "Corrente", "Fase - 3", "A", kMeterLeft[2], kMeterTop[1]});
  pres = Meter(this, {"pres", "Pressão", "do Óleo", "BAR", kMeterLeft[3], kMeterTop[1]});
  // Gives the meters the default scales until ShowScales() is called with others.
  ShowScales(panel::TMeterScales{});

  GeneratorBar = new QFrame(this);
  GeneratorBar->setObjectName(QStringLiteral("GeneratorBar"));
  GeneratorBar->setFrameStyle(QFrame::NoFrame);
  GeneratorBar->setGeometry(4, 486, 788, 41);
  // Names count from 1 and the array from 0, so gg1 is gg[0]. Buttons step by 150 + 3: gg1 starts
  // at 10 and gg5 at 10 + 4 * 153 = 622, ending at 772 of the bar's 788.
  for (int n = 1; n <= panel::kGeneratorCount; ++n) {
    auto *button = new widgets::TColourButton(GeneratorBar);
    button->setObjectName(QStringLiteral("gg%1").arg(n));
    button->setCheckable(true);
    button->setFaceColour(QColor(60, 66, 76));
    button->setCaption(QStringLiteral("Gerador 0%1").arg(n));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(10 + (n - 1) * 153, 8, 150, 25);
    button->setVisible(n == 1);
    gg[static_cast<std::size_t>(n - 1)] = button;
  }
  MaintenanceLine = new QLabel(this);
  MaintenanceLine->setObjectName(QStringLiteral("AvisoManutencao"));
  // The generator buttons end at 486 + 8 + 25 = 519, just above this line. It overlaps the bar's
  // lower edge and, made after the bar, lies on top of it.
  MaintenanceLine->setGeometry(14, 520, 770, 16);
  QFont small = MaintenanceLine->font();
  small.setPointSize(8);
  MaintenanceLine->setFont(small);
  MaintenanceLine->setStyleSheet(QStringLiteral("color: #ffc040;"));
  MaintenanceLine->setVisible(false);
}

// The match is exact, case included; a caller must be ready for nullptr.
widgets::TColourButton *TMonitoringPanel::Key(std::string_view name) const {
  for (std::size_t i = 0; i < panel::kKeypadKeys.size(); ++i)
    if (panel::kKeypadKeys[i].Name == name)
      return Keys[i];
  return nullptr;
}

// Pairs each meter with the scale of its own name. A meter added to the panel needs a pair here
// too, or it gets no scale from this method.
void TMonitoringPanel::ShowScales(const panel::TMeterScales &s) {
  const std::pair<widgets::TMeter180 *, const panel::TMeterScale *> meters[] = {
      {g1, &s.g1},     {Pativa, &s.Pativa}, {Preativa, &s.Preativa}, {temp, &s.temp},
      {pres, &s.pres}, {aa1, &s.aa1},       {aa2, &s.aa2},           {aa3, &s.aa3}};
  for (const auto &[meter, scale] : meters) {
    meter->setFullScale(scale->FullScale);
    meter->setSteps(scale->Steps);
    meter->setSubSteps(scale->SubSteps);
  }
}

void TMonitoringPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QLinearGradient back(0, 0, 0, height());
  back.setColorAt(0.0, QColor(40, 44, 50));
  back.setColorAt(1.0, QColor(24, 26, 30));
  p.fillRect(rect(), back);
  // The generator bar is a flat strip a shade lighter than the panel.
  const QRect bar = GeneratorBar->geometry();
  // GeneratorBar has no frame or fill of its own, so its strip is painted here from its geometry
  // and follows the bar if it is moved.
  p.fillRect(bar, QColor(48, 53, 60));
  p.setPen(QColor(20, 22, 25));
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size; the
  // adjustment keeps the outline inside the bar.
  p.drawRect(bar.adjusted(0, 0, -1, -1));
}

} // namespace z48plus
