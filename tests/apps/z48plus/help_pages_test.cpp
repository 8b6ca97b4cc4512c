// SPDX-License-Identifier: GPL-3.0-or-later
// The remote panel's help pages: the topic the main window asks for exists, every page is
// reachable from the contents, every link and anchor leads somewhere, in each language, and the
// viewer opens at the topic in the program's language.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "apps/z48plus/main_window.h"
#include "apps/z48plus/z48plus_resources.h"
#include "texts/language.h"
#include "helpview/help_location.h"
#include "helpview/help_pages_check.h"
#include "helpview/help_viewer.h"

namespace {

// Reads the help pages as plain text from the program's resources and uses regular expressions to
// pull out links, headings and pictures, which must lead to something that exists in the same
// folder. The per-language tests leave this work to the helpTest functions, which return a list of
// faults. The viewer tests open the real window and compare its address, title and text. The same
// pages are addressed as ":/" when read as files and as "qrc:/" when the viewer reports its
// source.
const QString kFolder = QStringLiteral(":/help/z48plus/");
const QString kHelpFile = QString::fromLatin1(z48plus::TForm1::kHelpFile);
const QString kHelpTopic = QString::fromLatin1(z48plus::TForm1::kHelpTopic);

// Takes the file and topic from the main window's own constants, so the tests open what the
// program opens. A second call with the same owner must give back the same viewer.
helpview::THelpViewer *OpenHelp(QWidget *owner) {
  return helpview::THelpViewer::Open(kHelpFile, kHelpTopic, owner);
}

// A page that cannot be opened gives an empty text, in which no charset, anchor or heading is
// found, so the checks that look for one fail.
QString PageText(const QString &page) {
  QFile file(kFolder + page);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

// Gives the double-quoted href values as written, anchor included: href="z48plus.html#topo" yields
// "z48plus.html#topo".
QStringList Links(const QString &html) {
  QStringList links;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  for (auto it = href.globalMatch(html); it.hasNext();)
    links << it.next().captured(1);
  return links;
}

} // namespace

// Qt Test runs the slots in the order declared here, with initTestCase once at the start and
// cleanup after each test. A slot ending in _data fills the rows for the test of the same name.
class THelpPagesTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { z48plus::InitResources(); }
  void topicAndContentsExist();
  void pagesAreWellFormed();
  void linksAndAnchorsResolve();
  void picturesExist();
  void everySectionIsInTheContents();
  void picturesAreShipped();
  void viewerOpensAtTheTopicAndIsReused();
  void everyLanguageHasEveryPage_data() { LanguageRows(); }
  void everyLanguageHasEveryPage();
  void linksAndPicturesResolveInEveryLanguage_data() { LanguageRows(); }
  void linksAndPicturesResolveInEveryLanguage();
  void viewerSpeaksTheProgramsLanguage();
  // Runs even after a failed test, so a language installed by one test cannot reach the next,
  // which may expect Portuguese titles.
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), {}); }

private:
  // Gives each language its own row, so a fault in one is reported by name and does not stop the
  // others.
  static void LanguageRows() {
    QTest::addColumn<QString>("language");
    for (const QString &language : helpTest::kLanguages)
      QTest::newRow(qPrintable(language)) << language;
  }
};

void THelpPagesTest::topicAndContentsExist() {
  QVERIFY(helpview::HelpTopicExists(kHelpFile, kHelpTopic));
  QVERIFY(helpview::HelpTopicExists(kHelpFile, QString()));
}

void THelpPagesTest::pagesAreWellFormed() {
  const QStringList pages = QDir(kFolder).entryList(QDir::Files);
  // With an empty list the loop would check nothing and the test would pass.
  QVERIFY(!pages.isEmpty());
  for (const QString &page : pages) {
    const QString html = PageText(page);
    // fromUtf8 puts this character in place of bytes that are not valid UTF-8, so finding it means
    // the page was saved in another encoding.
    QVERIFY2(!html.contains(QChar::ReplacementCharacter), qPrintable(page));
    QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
    // The viewer's window title comes from the page title.
    QVERIFY2(QRegularExpression(QStringLiteral("<title>[^<]+</title>")).match(html).hasMatch(),
             qPrintable(page));
    // Catches a page cut short; blank lines after the closing tag are allowed.
    QVERIFY2(html.trimmed().endsWith(QStringLiteral("</html>")), qPrintable(page));
  }
}

void THelpPagesTest::linksAndAnchorsResolve() {
  for (const QString &page : QDir(kFolder).entryList(QDir::Files)) {
    for (const QString &link : Links(PageText(page))) {
      const QString context = page + QStringLiteral(" -> ") + link;
      // Help pages stay inside the help: no web links that would need a browser.
      QVERIFY2(!link.contains(QLatin1Char(':')), qPrintable(context));
      // Splits page and anchor: "z48plus.html#topo" has its hash at 12 and gives "z48plus.html"
      // and "topo". "#topo" gives an empty target, meaning the page it stands on. Without a hash
      // the whole link is the page.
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

void THelpPagesTest::picturesExist() {
  static const QRegularExpression src(QStringLiteral("<img src=\"([^\"]*)\""));
  for (const QString &page : QDir(kFolder).entryList(QDir::Files))
    for (auto it = src.globalMatch(PageText(page)); it.hasNext();) {
      const QString picture = it.next().captured(1);
      // The image is null both when the file is missing and when it cannot be decoded.
      QVERIFY2(!QImage(kFolder + picture).isNull(), qPrintable(page + " -> " + picture));
    }
}

void THelpPagesTest::everySectionIsInTheContents() {
  const QStringList contents = Links(PageText(QStringLiteral("index.html")));
  QVERIFY(contents.contains(QStringLiteral("z48plus.html")));
  static const QRegularExpression section(QStringLiteral("<h2 id=\"([^\"]+)\""));
  int sections = 0;
  for (auto it = section.globalMatch(PageText(QStringLiteral("z48plus.html"))); it.hasNext();) {
    const QString id = it.next().captured(1);
    ++sections;
    if (id != QStringLiteral("topo")) // the page's own head: the link to the page itself
      QVERIFY2(contents.contains(QStringLiteral("z48plus.html#") + id), qPrintable(id));
  }
  // Guards the pattern itself, which expects id as the first attribute of h2: if the headings were
  // written differently, the loop would find nothing and pass.
  QVERIFY(sections > 1);
}

void THelpPagesTest::viewerOpensAtTheTopicAndIsReused() {
  QWidget owner;
  helpview::THelpViewer *viewer = OpenHelp(&owner);
  QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
  QCOMPARE(viewer->windowTitle(), QStringLiteral("Ajuda - O painel remoto Z48Plus"));
  QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("Primeiros passos")));

  // Following a link inside the help, then asking again: the same window, back at the topic.
  viewer->Browser()->setSource(QUrl(QStringLiteral("qrc:/help/z48plus/index.html")));
  QCOMPARE(viewer->windowTitle(), QString::fromUtf8("Ajuda - Conteúdo"));
  QCOMPARE(OpenHelp(&owner), viewer);
  // The viewer is a child of the owner, so a second window would show up in this count.
  QCOMPARE(owner.findChildren<helpview::THelpViewer *>().size(), 1);
  QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
}

void THelpPagesTest::everyLanguageHasEveryPage() {
  QFETCH(QString, language);
  const QStringList faults = helpTest::StructureFaults(QStringLiteral("z48plus"), language);
  // Joins the faults into the failure message, so one run shows them all.
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void THelpPagesTest::linksAndPicturesResolveInEveryLanguage() {
  QFETCH(QString, language);
  int pictures = 0;
  const QStringList faults = helpTest::LinkFaults(QStringLiteral("z48plus"), language, &pictures);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  // No faults would mean little if no picture had been found to check.
  QVERIFY(pictures > 0);
}

// The help follows the language the program installs, also in a window left open.
void THelpPagesTest::viewerSpeaksTheProgramsLanguage() {
  QVERIFY(texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("shared")}));
  QCOMPARE(helpview::HelpLanguage(), QStringLiteral("en"));
  QWidget owner;
  helpview::THelpViewer *viewer = OpenHelp(&owner);
  // The address is the same as in Portuguese; only the title and text show which language was
  // loaded.
  QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/z48plus/z48plus.html")));
  QVERIFY2(viewer->windowTitle().endsWith(QStringLiteral(" - The Z48Plus remote panel")),
           qPrintable(viewer->windowTitle()));
  QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("First steps")));

  texts::SwitchLanguage(QStringLiteral("pt_BR"), {QStringLiteral("shared")});
  // The viewer hears of the change through a posted event. No event loop runs here, so the event
  // has to be delivered by hand before the checks.
  QCoreApplication::sendPostedEvents();
  QCOMPARE(viewer->windowTitle(), QStringLiteral("Ajuda - O painel remoto Z48Plus"));
  QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("Primeiros passos")));
  // Back again in the same window, so the change is checked in both directions.
  texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("shared")});
  QCoreApplication::sendPostedEvents();
  QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("First steps")));
}

QTEST_MAIN(THelpPagesTest)
// Every picture a page shows is in the resources, and loads.
void THelpPagesTest::picturesAreShipped() {
  static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]*)\""));
  int pictures = 0;
  // The count goes up in the loop's own step, after the picture has passed its check.
  for (const QString &page : QDir(kFolder).entryList(QDir::Files))
    for (auto it = img.globalMatch(PageText(page)); it.hasNext(); ++pictures) {
      const QString src = it.next().captured(1);
      QVERIFY2(!QImage(kFolder + src).isNull(), qPrintable(page + QStringLiteral(": ") + src));
    }
  QVERIFY(pictures > 0);
}

#include "help_pages_test.moc"
