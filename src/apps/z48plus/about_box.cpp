// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/about_box.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <array>
#include <stdexcept>
#include <string>

#include "apps/z48plus/message_boxes.h"
#include "desktop/go_for.h"
#include "desktop/link_label.h"
#include "panel/lcd/maker_info.h"

namespace z48plus {

namespace {

struct TAboutPair {
  const char *caption;
  const char *value;
};

// The pairs above the two links: translated captions, values that are names and stay. The
// author and the firm are placeholders of our own until the real names are known.
constexpr std::array<TAboutPair, 4> kPairs{{
    {QT_TRANSLATE_NOOP("z48plus::TAboutBox", "Nome do Programa:"), "Z48Plus Zavorora Rirado"},
    {QT_TRANSLATE_NOOP("z48plus::TAboutBox", "Versão:"), "1.00"},
    {QT_TRANSLATE_NOOP("z48plus::TAboutBox", "Autor:"), "Carlos Exemplo"},
    {QT_TRANSLATE_NOOP("z48plus::TAboutBox", "Empresa:"), "Example Automação Ltda."},
}};

// Client-area geometry, in pixels: the white panel with the picture and the pairs, the OK
// button centred below it.
constexpr QRect kPanelRect(8, 8, 230, 344);
constexpr QRect kPictureRect(15, 10, 200, 112);
constexpr int kFirstPairTop = 130;
constexpr int kPairStep = 34;
constexpr QRect kOkRect((TAboutBox::kClientWidth - 75) / 2, 360, 75, 25);

const QColor kAccent(224, 138, 30); // the maker's orange, as on the faceplate

// The program picture: the controller's front with its LCD, LEDs and keys, drawn in a 200 by
// 112 design space.
class TProgramPicture : public QWidget {
public:
  explicit TProgramPicture(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProgramIcon"));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width() / 200.0, height() / 112.0);

    QLinearGradient body(0, 0, 0, 112);
    body.setColorAt(0, QColor(74, 84, 96));
    body.setColorAt(1, QColor(30, 34, 40));
    p.setPen(QPen(QColor(20, 22, 26), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1, 1, 198, 110), 9, 9);

    // The maker's mark as on the faceplate: an orange bar, "Z48" in silk white, "Plus" orange.
    p.fillRect(QRectF(10, 6, 2.5, 13), kAccent);
    QFont title(font());
    title.setBold(true);
    title.setPixelSize(13);
    p.setFont(title);
    const QFontMetricsF metrics(title);
    const QString z48 = QStringLiteral("Z48");
    p.setPen(QColor(238, 241, 244));
    p.drawText(QPointF(16, 17.5), z48);
    p.setPen(kAccent);
    p.drawText(QPointF(16 + metrics.horizontalAdvance(z48), 17.5), QStringLiteral("Plus"));
    QFont legend(font());
    legend.setPixelSize(7);
    p.setFont(legend);
    p.setPen(QColor(170, 179, 189));
    p.drawText(QRectF(90, 8, 98, 10), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("RS-485 · MODBUS RTU"));

    // LCD: black bezel, dark teal cells, aqua text, as on the panel's own display.
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(34, 24, 132, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 64, 64));
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 20; ++col)
        p.drawRect(QRectF(37 + col * 6.3, 28 + row * 15, 5.3, 12));
    QFont lcd(QStringLiteral("Monospace"));
    lcd.setStyleHint(QFont::TypeWriter);
    lcd.setPixelSize(10);
    lcd.setBold(true);
    p.setFont(lcd);
    p.setPen(QColor(0, 255, 255));
    p.drawText(QRectF(37, 28, 126, 12), Qt::AlignCenter, QStringLiteral("Z48 System"));
    p.drawText(QRectF(37, 43, 126, 12), Qt::AlignCenter,
               QString::fromUtf8(panel::kMakerWebAddress));

    // Status LEDs left of the LCD, mode LEDs right of it: blue when lit, as on the panel.
    const QColor lit(28, 28, 255);
    const QColor dark(0, 0, 85);
    for (int i = 0; i < 4; ++i) {
      p.setPen(QPen(QColor(15, 15, 15), 0.8));
      p.setBrush(i == 1 ? dark : lit);
      p.drawEllipse(QPointF(20, 28 + i * 9), 3.2, 3.2);
      p.setBrush(i == 1 ? lit : dark);
      p.drawEllipse(QPointF(180, 28 + i * 9), 3.2, 3.2);
    }

    // Keypad: stop red, start green, the switches and configuration grey, reset orange, the
    // two page keys blue.
    const std::array<QColor, 10> keys{
        QColor(200, 40, 40),  QColor(40, 160, 60),  QColor(96, 102, 110), QColor(96, 102, 110),
        QColor(96, 102, 110), QColor(224, 138, 30), QColor(40, 90, 200),  QColor(40, 90, 200),
        QColor(96, 102, 110), QColor(96, 102, 110)};
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const QRectF key(16 + static_cast<double>(i) * 17.2, 72, 13, 11);
      p.setPen(QPen(QColor(15, 15, 15), 0.8));
      p.setBrush(keys[i]);
      p.drawRoundedRect(key, 2, 2);
    }

    // A meter needle sweeping a small arc, for the instrument panel below the front.
    p.setPen(QPen(QColor(230, 230, 230), 1.2));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(78, 88, 44, 36);
    p.drawArc(arc, 20 * 16, 140 * 16);
    p.setPen(QPen(QColor(255, 128, 0), 1.6));
    p.drawLine(QPointF(100, 106), QPointF(112, 93));
  }
};

QLabel *PairLabel(const QString &text, int left, int top, bool bold, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  QFont face = label->font();
  face.setBold(bold);
  label->setFont(face);
  label->setGeometry(left, top, kPanelRect.width() - left - 6, 17);
  return label;
}

// Header values of a "mailto:" text ("subject=..."), percent-encoded: only the unreserved
// characters stay as they are, since "/", "?" and non-ASCII letters are not allowed raw there.
QByteArray EncodedMailHeaders(const QString &headers) {
  QByteArrayList fields;
  for (const QString &field : headers.split(QLatin1Char('&'))) {
    const qsizetype equals = field.indexOf(QLatin1Char('='));
    if (equals < 0) {
      fields << QUrl::toPercentEncoding(field);
      continue;
    }
    fields << QUrl::toPercentEncoding(field.left(equals)) + '=' +
                  QUrl::toPercentEncoding(field.mid(equals + 1));
  }
  return fields.join('&');
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent), Opener(desktop::DesktopUrlOpener()),
      ShowError([this](const QString &message) { ShowErrorBox(this, message); }) {
  setObjectName(QStringLiteral("AboutBox"));
  // A fixed-size box: a title and a close button, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);

  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(kPanelRect);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(white);

  auto *picture = new TProgramPicture(panel);
  picture->setGeometry(kPictureRect);

  int top = kFirstPairTop;
  for (std::size_t i = 0; i < kPairs.size(); ++i) {
    pairCaptions_[i] = PairLabel(QString(), 12, top, false, panel);
    PairLabel(QString::fromUtf8(kPairs[i].value), 24, top + 16, true, panel);
    top += kPairStep;
  }
  websiteCaption_ = PairLabel(QString(), 12, top, false, panel);
  label6_ = new desktop::TLinkLabel(
      QString::fromUtf8(panel::kMakerWebAddress), QString(), [this] { Label6Click(); }, panel);
  label6_->setObjectName(QStringLiteral("Label6"));
  label6_->setGeometry(24, top + 16, kPanelRect.width() - 30, 17);
  top += kPairStep;
  supportCaption_ = PairLabel(QString(), 12, top, false, panel);
  label9_ = new desktop::TLinkLabel(
      QString::fromUtf8(panel::kSupportMailAddress), QString(), [this] { Label9Click(); }, panel);
  label9_->setObjectName(QStringLiteral("Label9"));
  label9_->setGeometry(24, top + 16, kPanelRect.width() - 30, 17);

  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("OKButton"));
  okButton_->setGeometry(kOkRect);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  RetranslateUi();
}

// Made once with the main window and kept: it follows a change of language like the window.
void TAboutBox::RetranslateUi() {
  setWindowTitle(tr(kCaption));
  for (std::size_t i = 0; i < kPairs.size(); ++i)
    pairCaptions_[i]->setText(tr(kPairs[i].caption));
  websiteCaption_->setText(tr("Website:"));
  label6_->setToolTip(tr("Página da Qor na internet"));
  supportCaption_->setText(tr("Suporte:"));
  label9_->setToolTip(tr("Suporte técnico via e-mail"));
  okButton_->setText(tr("OK"));
}

void TAboutBox::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
  QDialog::changeEvent(event);
}

QUrl TAboutBox::AddressUrl(const QString &address) {
  const QString scheme = QStringLiteral("mailto:");
  if (!address.startsWith(scheme, Qt::CaseInsensitive))
    return QUrl::fromUserInput(address);
  const QString rest = address.mid(scheme.size());
  const qsizetype question = rest.indexOf(QLatin1Char('?'));
  QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(rest.left(question), "@");
  if (question >= 0)
    encoded += '?' + EncodedMailHeaders(rest.mid(question + 1));
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void TAboutBox::GoFor(const QString &address) {
  const QUrl url = AddressUrl(address);
  if (desktop::GoFor(url, Opener))
    return;
  // The desktop gives no reason; on Linux a refusal means no program handles that kind of
  // address (no browser or mail program set as the default).
  const QString message =
      tr("Nenhum programa está configurado para abrir o endereço \"%1\".").arg(address);
  throw std::runtime_error(message.toStdString());
}

void TAboutBox::FollowLink(const QString &address) {
  try {
    GoFor(address);
  } catch (const std::exception &error) {
    if (ShowError)
      ShowError(QString::fromUtf8(error.what()));
  }
}

void TAboutBox::Label6Click() {
  FollowLink(label6_->text());
}

void TAboutBox::Label9Click() {
  FollowLink(QStringLiteral("mailto:") + label9_->text() + QString::fromUtf8("?subject=") +
             tr(kMailSubject));
}

void TAboutBox::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous())
    return;
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

void TAboutBox::OKButtonClick() {
  accept();
}

} // namespace z48plus
