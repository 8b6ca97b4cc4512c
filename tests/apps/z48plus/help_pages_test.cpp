// The remote panel's help pages: the topic the menu asks for exists, every page is reachable
// from the contents, every link and anchor leads somewhere, and the viewer opens at the topic.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include "apps/z48plus/z48plus_help.h"
#include "helpview/help_location.h"
#include "helpview/help_viewer.h"

namespace {

const QString kFolder = QStringLiteral(":/help/z48plus/");

QString PageText(const QString &page) {
  QFile file(kFolder + page);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

QStringList Links(const QString &html) {
  QStringList links;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  for (auto it = href.globalMatch(html); it.hasNext();)
    links << it.next().captured(1);
  return links;
}

} // namespace

class THelpPagesTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { z48plus::InitHelpResources(); }
  void topicAndContentsExist();
  void pagesAreWellFormed();
  void linksAndAnchorsResolve();
  void everyPageIsReachableFromTheContents();
  void viewerOpensAtTheTopicAndIsReused();
};

void THelpPagesTest::topicAndContentsExist() {
  QVERIFY(helpview::HelpTopicExists(QStringLiteral("z48Plus.hlp"), QStringLiteral("Z48Plus")));
  QVERIFY(helpview::HelpTopicExists(QStringLiteral("z48Plus.hlp"), QString()));
  // Registering twice changes nothing.
  z48plus::InitHelpResources();
  QVERIFY(QFile::exists(kFolder + QStringLiteral("z48plus.html")));
}

void THelpPagesTest::pagesAreWellFormed() {
  const QStringList pages = QDir(kFolder).entryList(QDir::Files);
  QVERIFY(!pages.isEmpty());
  for (const QString &page : pages) {
    const QString html = PageText(page);
    QVERIFY2(!html.contains(QChar::ReplacementCharacter), qPrintable(page));
    QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
    // The viewer's window title comes from the page title.
    QVERIFY2(QRegularExpression(QStringLiteral("<title>[^<]+</title>")).match(html).hasMatch(),
             qPrintable(page));
    QVERIFY2(html.trimmed().endsWith(QStringLiteral("</html>")), qPrintable(page));
  }
}

void THelpPagesTest::linksAndAnchorsResolve() {
  for (const QString &page : QDir(kFolder).entryList(QDir::Files)) {
    for (const QString &link : Links(PageText(page))) {
      const QString context = page + QStringLiteral(" -> ") + link;
      // Help pages stay inside the help: no web links that would need a browser.
      QVERIFY2(!link.contains(QLatin1Char(':')), qPrintable(context));
      const qsizetype hash = link.indexOf(QLatin1Char('#'));
      const QString target = hash < 0 ? link : link.left(hash);
      const QString targetPage = target.isEmpty() ? page : target;
      QVERIFY2(QFile::exists(kFolder + targetPage), qPrintable(context));
      if (hash >= 0) {
        const QString anchor = link.mid(hash + 1);
        QVERIFY2(PageText(targetPage).contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                 qPrintable(context));
      }
    }
  }
}

void THelpPagesTest::everyPageIsReachableFromTheContents() {
  QSet<QString> seen{QStringLiteral("index.html")};
  QStringList queue{QStringLiteral("index.html")};
  while (!queue.isEmpty()) {
    const QString page = queue.takeFirst();
    for (const QString &link : Links(PageText(page))) {
      const QString target = link.section(QLatin1Char('#'), 0, 0);
      if (!target.isEmpty() && !seen.contains(target)) {
        seen.insert(target);
        queue << target;
      }
    }
  }
  for (const QString &page : QDir(kFolder).entryList(QDir::Files))
    QVERIFY2(seen.contains(page), qPrintable(page));
}

void THelpPagesTest::viewerOpensAtTheTopicAndIsReused() {
  QWidget owner;
  z48plus::ShowHelp(&owner);
  auto *viewer = owner.findChild<helpview::THelpViewer *>();
  QVERIFY(viewer);
  QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
  QCOMPARE(viewer->windowTitle(), QStringLiteral("Ajuda - O painel remoto Z48Plus"));
  QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("Primeiros passos")));

  // Following a link inside the help, then asking again: the same window, back at the topic.
  viewer->Browser()->setSource(QUrl(QStringLiteral("qrc:/help/z48plus/display.html#alarmes")));
  QCOMPARE(viewer->windowTitle(), QString::fromUtf8("Ajuda - As páginas do display"));
  z48plus::ShowHelp(&owner);
  QCOMPARE(owner.findChildren<helpview::THelpViewer *>().size(), 1);
  QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
}

QTEST_MAIN(THelpPagesTest)
#include "help_pages_test.moc"
