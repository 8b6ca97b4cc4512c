// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_location.h"
#include "helpview/help_viewer.h"

#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using helpview::THelpViewer;

// QTest runs each private slot as a test, except that topicUrl_data only feeds rows to topicUrl.
// That pair checks how a help file name and a topic become a page address, without opening a
// window. The other two slots open real viewer windows through THelpViewer::Open and check the
// address, title and text that the user would see.
class HelpViewerTest : public QObject {
  Q_OBJECT

private slots:
  // QTest finds this by the _data suffix. The column names and types must match the QFETCH lines
  // in topicUrl, or the fetch fails at run time.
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
    // Slashes in the topic become underscores while dots stay, so the result is a single file name
    // inside the help file's own folder.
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
    // An empty topic moves the window already open to the contents page, which also gives Back
    // somewhere to return from.
    THelpViewer *again = THelpViewer::Open("Demo.hlp", "", &owner);
    QCOMPARE(again, viewer);
    QCOMPARE(viewer->windowTitle(), QString("Ajuda - Conteúdo"));
    // Back returns to the topic page.
    auto *back = viewer->findChildren<QToolButton *>().at(0);
    // The button is picked by position, so another tool button found ahead of it would be pressed
    // instead.
    QVERIFY(back->isEnabled());
    back->click();
    QCOMPARE(viewer->Browser()->source().toString(), QString("qrc:/help/demo/first.html"));
  }

  void missingTopicIsSaidPlainly() {
    QWidget owner;
    THelpViewer *viewer = THelpViewer::Open("Demo.hlp", "Nada", &owner);
    QCOMPARE(viewer->Browser()->toPlainText(),
             QString("O tópico de ajuda \"Nada\" não foi encontrado."));
    QCOMPARE(viewer->windowTitle(), QString("Ajuda"));
  }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
