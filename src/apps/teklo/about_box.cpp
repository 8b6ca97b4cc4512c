// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/about_box.h"

#include "desktop/go_for.h"
#include "desktop/link_label.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace teklo {

namespace {

// Shows a dialog whose caption and value labels step through a fixed table of texts, next to two
// links. A timer started in the constructor advances page_, and ShowPage copies the current entry
// into the labels. Both link handlers end in GoFor, which builds the URL, passes it to Opener and
// reports a refusal to the user.
struct TAboutPage {
  const char *caption;
  const char *value;
};

// The captions and the author are translated; the program's and the company's names are not.
constexpr std::array<TAboutPage, 4> Pages{{
    {QT_TRANSLATE_NOOP("teklo::TAboutBox", "Nome do Programa:"), "Qor Bootloader"},
    {QT_TRANSLATE_NOOP("teklo::TAboutBox", "Versão:"), "1.01"},
    {QT_TRANSLATE_NOOP("teklo::TAboutBox", "Autor:"),
     QT_TRANSLATE_NOOP("teklo::TAboutBox", "Equipe de Firmware Example")},
    {QT_TRANSLATE_NOOP("teklo::TAboutBox", "Direitos reservados:"), "Example Automação Ltda."},
}};

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent), Opener(desktop::DesktopUrlOpener()), caption_(new QLabel(this)),
      value_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Qor Bootloader"));
  setObjectName(QStringLiteral("AboutBox"));

  auto *panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(white);

  auto *picture = new QLabel(panel);
  picture->setPixmap(QIcon(QStringLiteral(":/teklo/teklo.svg")).pixmap(64, 64));
  caption_->setParent(panel);
  value_->setParent(panel);
  QFont bold = value_->font();
  bold.setBold(true);
  value_->setFont(bold);

  auto *web = new desktop::TLinkLabel(
      QString::fromUtf8(WebAddress), QString(), [this] { Label6Click(); }, panel);
  web->setObjectName(QStringLiteral("Label6"));
  auto *mail = new desktop::TLinkLabel(
      QString::fromUtf8(SupportAddress), QString(), [this] { Label9Click(); }, panel);
  mail->setObjectName(QStringLiteral("Label9"));
  web_ = web;
  mail_ = mail;

  auto *text = new QVBoxLayout;
  text->addWidget(caption_);
  text->addWidget(value_);
  text->addSpacing(10);
  text->addWidget(web);
  text->addWidget(mail);
  auto *inner = new QHBoxLayout(panel);
  inner->addWidget(picture, 0, Qt::AlignTop);
  inner->addLayout(text);

  ok_ = new QPushButton(this);
  auto *ok = ok_;
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  RetranslateUi();
  timer1_.setInterval(PageIntervalMs);
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_.start();
}

QString TAboutBox::PageCaption() const {
  return tr(Pages[page_ - 1].caption);
}
QString TAboutBox::PageValue() const {
  return tr(Pages[page_ - 1].value);
}

void TAboutBox::RetranslateUi() {
  ok_->setText(tr("OK"));
  web_->setToolTip(tr("Página da Qor na internet"));
  mail_->setToolTip(tr("Suporte técnico via e-mail"));
  // Room for the widest caption and value of any page, so that the fixed box holds them all
  // and keeps its size while the pages turn.
  int captionWidth = 150, valueWidth = 200;
  for (const TAboutPage &p : Pages) {
    captionWidth = std::max(captionWidth, caption_->fontMetrics().horizontalAdvance(tr(p.caption)));
    valueWidth = std::max(valueWidth, value_->fontMetrics().horizontalAdvance(tr(p.value)));
  }
  caption_->setMinimumWidth(captionWidth);
  value_->setMinimumWidth(valueWidth);
  ShowPage();
  setFixedSize(sizeHint());
}

void TAboutBox::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
}

void TAboutBox::ShowPage() {
  caption_->setText(PageCaption());
  value_->setText(PageValue());
}

void TAboutBox::Timer1Timer() {
  // With four pages, 1 gives 1 % 4 + 1 = 2, and 4 gives 4 % 4 + 1 = 1, back at the start.
  page_ = page_ % static_cast<int>(Pages.size()) + 1;
  ShowPage();
}

void TAboutBox::GoFor(const QString &address) {
  const QUrl url = address.startsWith(QStringLiteral("mailto:"))
                       ? QUrl(address)
                       : QUrl::fromUserInput(address); // "www.example.com" becomes http://...
  if (desktop::GoFor(url, Opener))
    return;
  QMessageBox::critical(this, QStringLiteral("Qor Bootloader"),
                        tr("O sistema não conseguiu abrir \"%1\".").arg(address));
}

void TAboutBox::Label6Click() {
  GoFor(QString::fromUtf8(WebAddress));
}

void TAboutBox::Label9Click() {
  GoFor(QStringLiteral("mailto:") + QString::fromUtf8(SupportAddress) + QStringLiteral("?subject=") +
        tr("Suporte/Informações"));
}

} // namespace teklo
