// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the instrument widgets as the panel and the loader use them and saves each group as a
// PNG in the folder given as the only argument: widgets-meters.png, widgets-leds.png,
// widgets-keys.png, widgets-lcd.png, widgets-bar.png. Run with QT_QPA_PLATFORM=offscreen; set
// QT_SCALE_FACTOR=2 to check the drawing at a high device-pixel ratio (files get an @2x suffix).

#include "widgets/bar.h"
#include "widgets/colour_button.h"
#include "widgets/lcd/lcd.h"
#include "widgets/led.h"
#include "widgets/meter180.h"
#include "widgets/rocker_switch.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QPainter>
#include <QTextStream>
#include <QWidget>

using namespace widgets;

namespace {

// A plain graphite faceplate to set the widgets on, as the panel's background would.
class Plate : public QWidget {
public:
  // Takes no parent, so main() keeps each plate on the stack; the widgets placed on it are heap
  // children that the plate deletes when its block ends.
  explicit Plate(QSize size) {
    resize(size);
    // paintEvent covers the whole rectangle, so Qt need not clear the background first. Any change
    // that leaves part of the plate unpainted has to drop this attribute.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // The gradient runs over the current height, so plates of different sizes shade from the same
    // top colour to the same bottom one.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(70, 74, 82));
    g.setColorAt(1.0, QColor(40, 43, 48));
    p.fillRect(rect(), g);
  }
};

// The returned pointer is a convenience only: the lamp belongs to `parent`, and callers may ignore
// the result.
TLed *led(QWidget *parent, const QString &caption, QColor lit, QColor dark, bool on, QPoint at) {
  auto *l = new TLed(caption, lit, dark, parent);
  l->setCaptionColour(QColor(235, 235, 235));
  l->setOn(on);
  l->resize(l->sizeHint());
  l->move(at);
  return l;
}

TMeter180 *meter(QWidget *parent, QPoint at, const QString &n1, const QString &n2,
                 const QString &unit, double fullScale, int steps, int subSteps, double value) {
  auto *m = new TMeter180(parent);
  // 194 by 147 is the design size in meter180.cpp, so both of the dial's scale factors come out as
  // 1 and the drawing is checked unstretched.
  m->setGeometry(QRect(at, QSize(194, 147)));
  m->setNameLine1(n1);
  m->setNameLine2(n2);
  m->setUnit(unit);
  m->setFullScale(fullScale);
  m->setSteps(steps);
  m->setSubSteps(subSteps);
  m->setValue(value);
  return m;
}

TColourButton *key(QWidget *parent, const QString &caption, QColor face, QRect at) {
  auto *b = new TColourButton(caption, parent);
  b->setFaceColour(face);
  b->setGeometry(at);
  return b;
}

// Shows the widget, captures it and hides it again, so that only one group is on screen at a time.
// Returns false when the image could not be written.
bool save(QWidget &w, const QString &dir, const QString &name) {
  // The widget has to be visible before the capture: TLCD::paintEvent fills a hidden line with the
  // button colour instead of drawing its dots.
  w.show();
  // Lets the pending show, layout and paint events run, since no event loop is started in this
  // program.
  QCoreApplication::processEvents();
  const QPixmap shot = w.grab();
  // The grabbed pixmap holds device pixels, so its own ratio decides the suffix. At a ratio of 2
  // the 330 by 64 bar plate is saved as 660 by 128 pixels under an @2x name.
  const QString suffix = shot.devicePixelRatio() > 1.0 ? QStringLiteral("@2x") : QString();
  const QString path = dir + QStringLiteral("/widgets-") + name + suffix + QStringLiteral(".png");
  const bool ok = shot.save(path);
  QTextStream(stderr) << (ok ? "wrote " : "FAILED ") << path << '\n';
  w.hide();
  return ok;
}

} // namespace

// Exit status: 0 when all images were written, 1 when at least one failed, 2 for wrong usage.
int main(int argc, char **argv) {
  // Comes before the argument check because QApplication removes the options it recognises, such
  // as -platform, from argc and argv; the check then counts only what is left.
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: widgets_gallery OUTPUT_DIR\n";
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  // Creates missing parent folders too and accepts an existing one. If it fails, the saves below
  // fail and are reported there.
  QDir().mkpath(dir);
  // Gathered with &= rather than &&, so every later group is still rendered and saved after one
  // has failed.
  bool ok = true;

  { // The eight meters as the panel shows them, with the voltmeter near 230 V and an overheated
    // engine beyond the temperature scale.
    Plate plate(QSize(4 + 4 * 197 + 2, 2 * 152 + 6));
    // Columns are 197 apart for dials 194 wide, and rows 152 apart for dials 147 high, which
    // leaves gaps of 3 and 5 pixels. The last dial ends at 789 by 303 inside the 794 by 310 plate.
    meter(&plate, {4, 4}, "Tensão", "Gerador", "V", 600, 6, 5, 230);
    meter(&plate, {201, 4}, "Potência ", "Ativa", "kW", 200, 5, 5, 123.4);
    meter(&plate, {398, 4}, "Potência ", "Reativa", "kVAr", 200, 5, 5, 41.2);
    // 250 is twice the full scale of 125; the other seven readings stay within their scales.
    meter(&plate, {595, 4}, "Temperatura", "da Água", "°C", 125, 5, 5, 250);
    meter(&plate, {4, 156}, "Corrente", "Fase - 1", "A", 400, 8, 5, 312);
    meter(&plate, {201, 156}, "Corrente", "Fase - 2", "A", 400, 8, 5, 298);
    meter(&plate, {398, 156}, "Corrente", "Fase - 3", "A", 400, 8, 5, 305);
    meter(&plate, {595, 156}, "Pressão", "do Óleo", "BAR", 12, 4, 6, 3.5);
    ok &= save(plate, dir, QStringLiteral("meters"));
  }

  { // Status, mode, connection and loader LEDs, lit and dark.
    Plate plate(QSize(430, 110));
    const QColor blue(28, 28, 255), darkBlue(0, 0, 85);
    // Bare lamps at y = 12, 34, 56 and 78, the first and third lit. The mode lamps below use the
    // same rows, so the two columns line up.
    for (int i = 0; i < 4; ++i)
      led(&plate, QString(), blue, darkBlue, i % 2 == 0, {14, 12 + 22 * i});
    const char *modes[] = {"Teste", "Automático", "Manual", "Desligado"};
    // Only index 1 is lit, as a mode selector has one active mode. The captions hold accented
    // letters, hence the UTF-8 conversion.
    for (int i = 0; i < 4; ++i)
      led(&plate, QString::fromUtf8(modes[i]), blue, darkBlue, i == 1, {44, 12 + 22 * i});
    // The same caption and colours twice, one row apart, so the on state is the only difference
    // between the two lamps.
    led(&plate, "Alarme", QColor(255, 0, 0), QColor(128, 0, 0), true, {150, 12});
    led(&plate, "Alarme", QColor(255, 0, 0), QColor(128, 0, 0), false, {150, 34});
    led(&plate, "On line", TLed::kDefaultLitColour, QColor(0, 128, 0), true, {150, 56});
    led(&plate, "On line", TLed::kDefaultLitColour, QColor(0, 128, 0), false, {150, 78});
    led(&plate, " Pronto", QColor(255, 255, 0), QColor(128, 128, 0), true, {250, 12});
    led(&plate, " Pronto", QColor(255, 255, 0), QColor(128, 128, 0), false, {250, 34});
    led(&plate, "Transferindo", QColor(0, 0, 255), QColor(0, 0, 128), true, {250, 56});
    led(&plate, "Ok", TLed::kDefaultLitColour, QColor(0, 128, 0), true, {340, 12});
    led(&plate, "Ok", TLed::kDefaultLitColour, QColor(0, 128, 0), false, {340, 34});
    ok &= save(plate, dir, QStringLiteral("leds"));
  }

  { // Keypad row, the arrow keys, the on-line switch both ways and a generator bar.
    Plate plate(QSize(800, 150));
    // Runs parallel to `faces`: entry i of both describes one key, so a key added here needs a
    // colour there and a higher loop bound.
    const char *captions[] = {"Parada", "Partida", "Grupo I/0", "Rede I/0",
                              "Config", "Rearme",  "<<",        ">>"};
    const QColor faces[] = {QColor(190, 30, 30), QColor(30, 140, 60), QColor(70, 78, 90),
                            QColor(70, 78, 90),  QColor(70, 78, 90),  QColor(200, 130, 20),
                            QColor(40, 90, 170), QColor(40, 90, 170)};
    // Keys 60 wide at a pitch of 68 leave 8 pixels between them. The last starts at 10 + 68 * 7 =
    // 486, the x used for the arrow keys above it.
    for (int i = 0; i < 8; ++i)
      key(&plate, QString::fromUtf8(captions[i]), faces[i], QRect(10 + 68 * i, 80, 60, 26));
    auto *up = key(&plate, QString(), QColor(70, 78, 90), QRect(486, 12, 60, 26));
    up->setGlyph(TColourButton::Glyph::ArrowUp);
    auto *down = key(&plate, QString(), QColor(70, 78, 90), QRect(486, 46, 60, 26));
    down->setGlyph(TColourButton::Glyph::ArrowDown);
    auto *on = new TRockerSwitch(&plate);
    on->move(580, 40);
    on->setOn(true);
    auto *off = new TRockerSwitch(&plate);
    // Gets no setOn call, so it shows the state a new switch starts in.
    off->move(650, 40);
    for (int i = 0; i < 3; ++i) {
      // The 0 is literal text and only %1 is replaced, giving Gerador 01, 02 and 03.
      auto *g = key(&plate, QStringLiteral("Gerador 0%1").arg(i + 1), QColor(60, 66, 76),
                    QRect(10 + 156 * i, 118, 150, 25));
      // Must precede setChecked, which QAbstractButton ignores on a button that is not checkable.
      g->setCheckable(true);
      g->setChecked(i == 0);
    }
    ok &= save(plate, dir, QStringLiteral("keys"));
  }

  { // The two LCD lines in their black bevelled window, the alarm line in yellow.
    QFrame window;
    window.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window.setLineWidth(2);
    // A copy: the colours set on it reach the frame only through setPalette below. The sunken
    // panel edge is drawn from the Light and Dark roles.
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Light, QColor(150, 150, 150));
    pal.setColor(QPalette::Dark, QColor(20, 20, 20));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    // Each line is (6 * 20 + 1) * 3 + 1 = 364 by 8 * 3 + 1 = 25 pixels. Placed at y = 5 and 34,
    // they leave 4 pixels between them and 5 above and below. A change to the columns or dot size
    // below needs a new window size.
    window.resize(371, 64);
    auto *l1 = new TLCD(&window);
    auto *l2 = new TLCD(&window);
    for (TLCD *l : {l1, l2}) {
      l->setCols(20);
      l->setTamDOT(2);
      l->setPixelOn(panel::clAqua);
      // In the stored layout this is 0x404000: red 0, green 64, blue 64, a dim teal behind the lit
      // dots.
      l->setPixelOff(4210688);
    }
    l1->move(3, 5);
    l2->move(3, 34);
    // Both texts are exactly 20 characters long, padded with spaces to fill the 20 cells.
    l1->setLine1Txt(" Tensao  231V| 60Hz ");
    // Replaces the aqua that the loop gave to both lines.
    l2->setPixelOn(panel::clYellow);
    l2->setLine1Txt("Temp. 98~C  }=0.92  ");
    ok &= save(window, dir, QStringLiteral("lcd"));
  }

  { // The loader's progress bar during a transfer and after the port closed.
    Plate plate(QSize(330, 64));
    auto *running = new TBar(&plate);
    running->setGeometry(10, 8, 310, 21);
    running->setSuffix(QStringLiteral("%"));
    // 128 of 300 gives about 42.67. The 100.0 keeps the arithmetic in floating point; with an
    // integer 100 the division would cut it to 42.
    running->setValue(128 * 100.0 / 300);
    auto *closed = new TBar(&plate);
    closed->setGeometry(10, 36, 310, 21);
    closed->setSuffix(QStringLiteral("%"));
    closed->setValue(100.0);
    closed->setBarColour(Qt::black);
    ok &= save(plate, dir, QStringLiteral("bar"));
  }
  return ok ? 0 : 1;
}
