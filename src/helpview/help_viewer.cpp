// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_viewer.h"

#include "helpview/help_location.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace helpview {

namespace {

// Reads the help's pages and pictures in the help language of the moment. The URLs it keeps
// (source, history, links) name pages, not languages, so back and forward after a change of
// language, and a link to a page not translated (the Portuguese one is read), just work.
class THelpBrowser : public QTextBrowser {
public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl &name) override {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QString file = HelpFileOf(url, HelpLanguage());
    if (file.isEmpty())
      return QTextBrowser::loadResource(type, name);
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly))
      return {};
    return page.readAll();
  }
};

} // namespace

THelpViewer::THelpViewer(const QString &helpFile, QWidget *parent)
    : QWidget(parent, Qt::Window), helpFile_(helpFile), browser_(new THelpBrowser(this)),
      back_(new QToolButton(this)), forward_(new QToolButton(this)) {
  setObjectName(QStringLiteral("helpViewer"));
  // An open help window must not keep the program running after its main window closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto *contents = new QToolButton(this);
  back_->setText(tr("Voltar"));
  forward_->setText(tr("Avançar"));
  contents->setText(tr("Conteúdo"));
  back_->setEnabled(false);
  forward_->setEnabled(false);
  auto *bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addWidget(contents);
  bar->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);
  // Pages link to each other inside the help; links to the web go to the desktop's browser.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  contents_ = contents;
  connect(contents, &QToolButton::clicked, this, [this] { ShowTopic(QString()); });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });
  resize(640, 520);
  RetranslateUi();
}

void THelpViewer::ShowTopic(const QString &topic) {
  topic_ = topic;
  if (HelpTopicExists(helpFile_, topic)) {
    browser_->setSource(HelpTopicUrl(helpFile_, topic));
  } else {
    browser_->setHtml(QStringLiteral("<p>%1</p>")
                          .arg(tr(MissingTopicText).arg(topic.toHtmlEscaped())));
  }
  UpdateTitle();
}

void THelpViewer::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
}

void THelpViewer::RetranslateUi() {
  back_->setText(tr("Voltar"));
  forward_->setText(tr("Avançar"));
  contents_->setText(tr("Conteúdo"));
  if (browser_->source().isEmpty()) {
    if (!browser_->toPlainText().isEmpty())
      ShowTopic(topic_); // the missing-topic text, in the new language
  } else {
    // The same page read again, in the new language, about where the reader was.
    QScrollBar *bar = browser_->verticalScrollBar();
    const double at = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    browser_->reload();
    bar->setValue(qRound(at * bar->maximum()));
  }
  UpdateTitle();
}

void THelpViewer::UpdateTitle() {
  const QString page = browser_->documentTitle();
  setWindowTitle(page.isEmpty() ? tr("Ajuda") : tr("Ajuda - %1").arg(page));
}

THelpViewer *THelpViewer::Open(const QString &helpFile, const QString &topic, QWidget *owner) {
  const QString name = QStringLiteral("helpViewer:") + helpFile;
  // Without an owner there is nowhere to search, so each such call makes a new window.
  auto *viewer =
      owner ? owner->findChild<THelpViewer *>(name, Qt::FindDirectChildrenOnly) : nullptr;
  if (!viewer) {
    viewer = new THelpViewer(helpFile, owner);
    // Replaces the constructor's general name; the lookup above finds the window again only by
    // this one.
    viewer->setObjectName(name);
    if (!owner)
      viewer->setAttribute(Qt::WA_DeleteOnClose); // nobody else would free it
  }
  viewer->ShowTopic(topic);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

} // namespace helpview
