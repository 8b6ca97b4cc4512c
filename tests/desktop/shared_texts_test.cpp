// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the Qt layers both programs share (catalog "shared") follow the language
// installed, and are the original Portuguese when Portuguese is.
#include "texts/language.h"
#include "helpview/help_viewer.h"

#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

// Opens a help viewer under each language and compares its texts with a list per language. The
// test collects button texts, then the window title, then the page shown for an unknown topic, so
// each expected list must keep that order. The language is installed before the viewer is built,
// and cleanup restores the default after each row.
class SharedTextsTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), {}); }

  void helpViewerSpeaksTheLanguageInstalled_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("pt_BR") << "pt_BR"
                           << QStringList{"Voltar", "Avançar", "Conteúdo", "Ajuda",
                                          "O tópico de ajuda \"Nada <b>\" não foi encontrado."};
    QTest::newRow("en") << "en"
                        << QStringList{"Back", "Forward", "Contents", "Help",
                                       "The help topic \"Nada <b>\" was not found."};
    QTest::newRow("es") << "es"
                        << QStringList{"Atrás", "Adelante", "Contenido", "Ayuda",
                                       "No se encontró el tema de ayuda \"Nada <b>\"."};
  }
  void helpViewerSpeaksTheLanguageInstalled() {
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QVERIFY(texts::SwitchLanguage(code, {QStringLiteral("shared")}));
    helpview::THelpViewer viewer(QStringLiteral("Nothing.hlp"));
    QStringList got;
    for (QToolButton *b : viewer.findChildren<QToolButton *>())
      got << b->text();
    got << viewer.windowTitle();
    // The topic name holds markup on purpose. If it were put into the page as HTML, "<b>" would
    // vanish from toPlainText and the comparison would fail.
    viewer.ShowTopic(QStringLiteral("Nada <b>")); // a topic the help does not have
    got << viewer.Browser()->toPlainText();
    QCOMPARE(got, texts);
  }
};

QTEST_MAIN(SharedTextsTest)
#include "shared_texts_test.moc"
