// SPDX-License-Identifier: GPL-3.0-or-later
// Teklo's help pages in each language: every page there, every link and anchor leading
// somewhere, and the help window at Teklo's topic in the program's language.

#include <QTest>
#include <QTextBrowser>

#include "apps/teklo/bootloader_window.h"
#include "apps/teklo/teklo_resources.h"
#include "texts/language.h"
#include "helpview/help_location.h"
#include "helpview/help_pages_check.h"
#include "helpview/help_viewer.h"

// Checks the help pages once per language through the helpTest functions, which return lists of
// faults, and an empty list passes. The data slots share one table of languages, so both checks
// run over the same rows. A last test opens the real viewer and changes the language under it,
// which is why the language is reset after each test.
class TTekloHelpPagesTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { teklo::InitResources(); }
  // Runs even when a failed check has left the test early, so a language chosen there does not
  // leak into the next one.
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), {}); }

  void everyLanguageHasEveryPage_data() { LanguageRows(); }
  void everyLanguageHasEveryPage() {
    QFETCH(QString, language);
    const QStringList faults = helpTest::StructureFaults(QStringLiteral("teklo"), language);
    // Joining the list shows all the faults of a language in one failure.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  void linksResolveInEveryLanguage_data() { LanguageRows(); }
  void linksResolveInEveryLanguage() {
    QFETCH(QString, language);
    const QStringList faults = helpTest::LinkFaults(QStringLiteral("teklo"), language, nullptr);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  void helpOpensAtTheTopicInTheProgramsLanguage() {
    const QString helpFile = QString::fromUtf8(teklo::TForm1::HelpFileName);
    const QString topic = QString::fromUtf8(teklo::TForm1::HelpTopic);
    // Switched before the viewer opens, so the page and title checked next come from opening in
    // English, not from a later change.
    QVERIFY(texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("shared")}));
    QWidget owner;
    helpview::THelpViewer *viewer = helpview::THelpViewer::Open(helpFile, topic, &owner);
    QCOMPARE(viewer->Browser()->source(), QUrl(QStringLiteral("qrc:/help/teklo/teklo.html")));
    // Only the end is compared, which leaves the words before the topic's title unchecked here.
    QVERIFY2(viewer->windowTitle().endsWith(QStringLiteral(" - How to transfer the firmware")),
             qPrintable(viewer->windowTitle()));
    // A link followed in English, then Portuguese chosen: the page the reader is on follows.
    viewer->Browser()->setSource(QUrl(QStringLiteral("problemas.html")));
    QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("Messages and problems")));
    texts::SwitchLanguage(QStringLiteral("pt_BR"), {QStringLiteral("shared")});
    // No event loop runs between the switch and the comparison, so events still queued are
    // delivered here.
    QCoreApplication::sendPostedEvents();
    // Both halves must change: the window's own word and the title of the page reached by the
    // link, not of the opening topic.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Ajuda - Mensagens e problemas"));
  }

private:
  // The column name must stay the same as the one the tests fetch.
  static void LanguageRows() {
    QTest::addColumn<QString>("language");
    for (const QString &language : helpTest::kLanguages)
      QTest::newRow(qPrintable(language)) << language;
  }
};

QTEST_MAIN(TTekloHelpPagesTest)
#include "teklo_help_pages_test.moc"
