// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/about_box.h"

#include "desktop/go_for.h"
#include "desktop/link_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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

// Timer1Timer wraps at Pages.size(), so a new page needs only its entry here and a larger array
// size.
constexpr std::array<TAboutPage, 4> Pages{{
    {"Nome do Programa:", "Qor Bootloader"},
    {"Versão:", "1.01"},
    {"Autor:", "Equipe de Firmware Example"},
    {"Direitos reservados:", "Example Automação Ltda."},
}};

} // namespace

// The two labels start as children of the dialog because the panel does not exist yet; they move
// into it below.
TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent), Opener(desktop::DesktopUrlOpener()), caption_(new QLabel(this)),
      value_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Qor Bootloader"));
  setObjectName(QStringLiteral("AboutBox"));

  auto *panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  // Background and text colour are set together, so the text stays readable under a dark desktop
  // theme.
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
  // The dialog's size is fixed while both labels are still empty, so these minimum widths are what
  // reserves room for the page texts.
  caption_->setMinimumWidth(150);
  value_->setMinimumWidth(200);

  auto *web = new desktop::TLinkLabel(
      QString::fromUtf8(WebAddress), QStringLiteral("Página da Qor na internet"),
      [this] { Label6Click(); }, panel);
  web->setObjectName(QStringLiteral("Label6"));
  auto *mail = new desktop::TLinkLabel(
      QString::fromUtf8(SupportAddress), QStringLiteral("Suporte técnico via e-mail"),
      [this] { Label9Click(); }, panel);
  mail->setObjectName(QStringLiteral("Label9"));

  auto *text = new QVBoxLayout;
  text->addWidget(caption_);
  text->addWidget(value_);
  text->addSpacing(10);
  text->addWidget(web);
  text->addWidget(mail);
  auto *inner = new QHBoxLayout(panel);
  inner->addWidget(picture, 0, Qt::AlignTop);
  inner->addLayout(text);

  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  setFixedSize(sizeHint());

  ShowPage();
  timer1_.setInterval(PageIntervalMs);
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_.start();
}

QString TAboutBox::PageCaption() const {
  // page_ counts from 1 and the table from 0, so page_ must stay between 1 and Pages.size().
  return QString::fromUtf8(Pages[page_ - 1].caption);
}
QString TAboutBox::PageValue() const {
  return QString::fromUtf8(Pages[page_ - 1].value);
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
  // Opener is looked up at each call, so one assigned after construction takes effect on the next
  // click.
  if (desktop::GoFor(url, Opener))
    return;
  QMessageBox::critical(this, QStringLiteral("Qor Bootloader"),
                        QStringLiteral("O sistema não conseguiu abrir \"%1\".").arg(address));
}

void TAboutBox::Label6Click() {
  GoFor(QString::fromUtf8(WebAddress));
}

void TAboutBox::Label9Click() {
  // The prefix makes GoFor parse this as a complete URL instead of guessing a web address from it.
  GoFor(QStringLiteral("mailto:") + QString::fromUtf8(SupportAddress) +
        QStringLiteral("?subject=Suporte/Informações"));
}

} // namespace teklo
