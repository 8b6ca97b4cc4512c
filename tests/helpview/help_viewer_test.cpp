// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_location.h"
#include "helpview/help_viewer.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTranslator>

#include <memory>

using helpview::THelpViewer;

namespace {

// A catalog that only says which language it is, the way the program's catalogs do.
class TLanguageCatalog : public QTranslator {
public:
  // Holds the code that stands in for a whole translation: `translate` gives it back for the
  // source text "pt_BR" in the context "helpview", and a null string for all else, so that Qt goes
  // on to the next catalog and at last to the source text.
  explicit TLanguageCatalog(QString code) : code_(std::move(code)) {}
  // Nothing is loaded into this translator, so the base class would call it empty, and Qt
  // announces no language change when an empty translator is installed. Open viewers would then
  // not follow.
  bool isEmpty() const override { return false; }
  QString translate(const char *context, const char *source, const char *, int) const override {
    return qstrcmp(context, "helpview") == 0 && qstrcmp(source, "pt_BR") == 0 ? code_ : QString();
  }

private:
  QString code_;
};

// Installs a catalog of `code` for the scope, as a change of language does, and lets the open
// windows see the change.
class TLanguage {
public:
  explicit TLanguage(const QString &code) : catalog_(code) {
    // Installing sends the language change to the application, which only posts it to the
    // top-level windows. Without the next line a test would look at a viewer that has not heard of
    // it yet.
    QCoreApplication::installTranslator(&catalog_);
    QCoreApplication::sendPostedEvents();
  }
  ~TLanguage() {
    // Runs while `catalog_` still exists. The posted events are delivered here too, so that the
    // windows are back in the former language when the scope ends.
    QCoreApplication::removeTranslator(&catalog_);
    QCoreApplication::sendPostedEvents();
  }

private:
  TLanguageCatalog catalog_;
};

} // namespace

// The slots lean on a "demo" help in the resources: first.html in Portuguese and English,
// index.html and images/dot.png in Portuguese alone, and no Spanish first.html. Adding a
// translation of one of these breaks the rows that expect the Portuguese file.
class HelpViewerTest : public QObject {
  Q_OBJECT

private slots:
  // The folder is the help file's name without path and extension, in lower case, and the page is
  // the topic in lower case: "z48Plus.hlp" and "Z48Plus" give z48plus/z48plus.html. An empty topic
  // is the contents page.
  void topicUrl_data() {
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("url");
    QTest::newRow("teklo") << "Teklo.hlp"
                           << "Teklo"
                           << "qrc:/help/teklo/teklo.html";
    QTest::newRow("panel") << "z48Plus.hlp"
                           << "Z48Plus"
                           << "qrc:/help/z48plus/z48plus.html";
    QTest::newRow("contents") << "Teklo.hlp"
                              << ""
                              << "qrc:/help/teklo/index.html";
    QTest::newRow("path ignored") << "/x/y/Teklo.hlp"
                                  << "Teklo"
                                  << "qrc:/help/teklo/teklo.html";
    // The slashes become underscores, so the topic stays a single file name and no ".." is left as
    // a path segment for the URL to resolve.
    QTest::newRow("no climbing") << "Teklo.hlp"
                                 << "../../etc/passwd"
                                 << "qrc:/help/teklo/.._.._etc_passwd.html";
  }
  void topicUrl() {
    QFETCH(QString, helpFile);
    QFETCH(QString, topic);
    QFETCH(QString, url);
    QCOMPARE(helpview::HelpTopicUrl(helpFile, topic).toString(), url);
  }

  void opensAtTheTopicAndReusesTheWindow() {
    QWidget owner;
    THelpViewer *viewer = THelpViewer::Open("Demo.hlp", "First", &owner);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->Browser()->source().toString(), QString("qrc:/help/demo/first.html"));
    QCOMPARE(viewer->windowTitle(), QString("Ajuda - Primeiro tópico"));
    QVERIFY(viewer->Browser()->toPlainText().contains("Texto do primeiro tópico."));
    THelpViewer *again = THelpViewer::Open("Demo.hlp", "", &owner);
    QCOMPARE(again, viewer);
    QCOMPARE(viewer->windowTitle(), QString("Ajuda - Conteúdo"));
    // Back returns to the topic page.
    auto *back = viewer->findChildren<QToolButton *>().at(0);
    // The second `Open` navigated the same browser, which put the topic page in its history. The
    // button is found as the first QToolButton among the viewer's children, so one placed before
    // it would break this test.
    QVERIFY(back->isEnabled());
    back->click();
    QCOMPARE(viewer->Browser()->source().toString(), QString("qrc:/help/demo/first.html"));
  }

  // The message quotes the topic as the caller wrote it, not in the lower case used for page
  // names, and the title has no " - " part because no page gave one.
  void missingTopicIsSaidPlainly() {
    QWidget owner;
    THelpViewer *viewer = THelpViewer::Open("Demo.hlp", "Nada", &owner);
    QCOMPARE(viewer->Browser()->toPlainText(),
             QString("O tópico de ajuda \"Nada\" não foi encontrado."));
    QCOMPARE(viewer->windowTitle(), QString("Ajuda"));
  }

  void helpLanguageIsTheCatalogs_data() {
    QTest::addColumn<QString>("catalog"); // empty: none installed
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << ""
                          << "pt_BR";
    QTest::newRow("english") << "en"
                             << "en";
    QTest::newRow("spanish") << "es"
                             << "es";
    // A code with a region passes as it is, whether or not there are pages for it: falling back to
    // Portuguese is left to `HelpFileOf`.
    QTest::newRow("regional") << "pt_PT"
                              << "pt_PT";
    // A catalog with a word instead of a code, or a path, must not lead anywhere.
    QTest::newRow("a word") << "Inglês"
                            << "pt_BR";
    QTest::newRow("a path") << "../../etc"
                            << "pt_BR";
  }
  void helpLanguageIsTheCatalogs() {
    QFETCH(QString, catalog);
    QFETCH(QString, language);
    // Declared outside the `if` so that the catalog stays installed until the comparison is done.
    // A failed QCOMPARE returns from the slot, and the destructor still takes the catalog out.
    std::unique_ptr<TLanguage> installed;
    if (!catalog.isEmpty())
      installed = std::make_unique<TLanguage>(catalog);
    QCOMPARE(helpview::HelpLanguage(), language);
  }

  void fileOfAPageInALanguage_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("translated") << "qrc:/help/demo/first.html"
                                << "en"
                                << ":/help/demo/en/first.html";
    QTest::newRow("with an anchor") << "qrc:/help/demo/first.html#fim"
                                    << "en"
                                    << ":/help/demo/en/first.html";
    QTest::newRow("Portuguese") << "qrc:/help/demo/first.html"
                                << "pt_BR"
                                << ":/help/demo/first.html";
    QTest::newRow("page not translated") << "qrc:/help/demo/index.html"
                                         << "en"
                                         << ":/help/demo/index.html";
    QTest::newRow("picture not translated") << "qrc:/help/demo/images/dot.png"
                                            << "en"
                                            << ":/help/demo/images/dot.png";
    QTest::newRow("language not shipped") << "qrc:/help/demo/first.html"
                                          << "es"
                                          << ":/help/demo/first.html";
    // Simply joined to the folder, this would give :/help/demo/../demo/en/first.html, which is the
    // English page. The row therefore tells a refused code from a file that is merely not found.
    QTest::newRow("not a language") << "qrc:/help/demo/first.html"
                                    << "../demo/en"
                                    << ":/help/demo/first.html";
    QTest::newRow("outside the help") << "qrc:/i18n/shared_en.qm"
                                      << "en"
                                      << "";
    QTest::newRow("not a resource") << "file:///help/demo/first.html"
                                    << "en"
                                    << "";
  }
  void fileOfAPageInALanguage() {
    QFETCH(QString, url);
    QFETCH(QString, language);
    QFETCH(QString, file);
    QCOMPARE(helpview::HelpFileOf(QUrl(url), language), file);
  }

  void openViewerFollowsALanguageChange() {
    QWidget owner;
    THelpViewer *viewer = THelpViewer::Open("Demo.hlp", "First", &owner);
    QTextBrowser *browser = viewer->Browser();
    auto *back = viewer->findChildren<QToolButton *>().at(0);
    const QUrl first(QStringLiteral("qrc:/help/demo/first.html"));
    // Asks the browser for the picture by the relative address a page would use. A failed load
    // gives a null image of size 0 x 0, so comparing with 4 x 4 also proves that it was found and
    // decoded.
    auto picture = [&] {
      return QImage::fromData(
          browser->loadResource(QTextDocument::ImageResource, QUrl("images/dot.png"))
              .toByteArray());
    };
    {
      TLanguage english(QStringLiteral("en"));
      // The same page, read again in English, without a step in the history.
      QCOMPARE(browser->source(), first);
      // The address is the same in both languages, so only the text and the title show which file
      // was read.
      QVERIFY(browser->toPlainText().contains("Text of the first topic."));
      QVERIFY2(viewer->windowTitle().endsWith(" - First topic"), qPrintable(viewer->windowTitle()));
      QVERIFY(!back->isEnabled());
      // The English page shows the Portuguese picture, which is not translated.
      QCOMPARE(picture().size(), QSize(4, 4));

      // A link to a page not translated reads the Portuguese one; back returns to English.
      QVERIFY(THelpViewer::Open("Demo.hlp", "", &owner) == viewer);
      QVERIFY(browser->toPlainText().contains("Primeiro"));
      back->click();
      QCOMPARE(browser->source(), first);
      QVERIFY(browser->toPlainText().contains("Text of the first topic."));
    }
    // Back to Portuguese: the page follows again.
    QCOMPARE(browser->source(), first);
    QVERIFY(browser->toPlainText().contains("Texto do primeiro tópico."));
    QCOMPARE(viewer->windowTitle(), QString("Ajuda - Primeiro tópico"));
    QCOMPARE(picture().size(), QSize(4, 4));
  }

  void aMissingTopicIsStillSaidAfterALanguageChange() {
    QWidget owner;
    THelpViewer *viewer = THelpViewer::Open("Demo.hlp", "Nada", &owner);
    TLanguage english(QStringLiteral("en"));
    // The notice is not a page and leaves the source empty, so the language change has no address
    // to read again and must keep the notice itself.
    QVERIFY(viewer->Browser()->source().isEmpty());
    QVERIFY(viewer->Browser()->toPlainText().contains("\"Nada\""));
  }
};

// The Q_OBJECT class is declared in this .cpp file, so moc's output has to be included here, after
// the class.
QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
