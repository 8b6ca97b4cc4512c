// SPDX-License-Identifier: GPL-3.0-or-later
// The language switch: our catalogs come embedded, Qt's own dialogs follow the choice, an
// unknown code falls back to Portuguese, and the texts of the Qt-free libraries are looked up
// in the installed language with their values filled in after.
#include "texts/language.h"
#include "texts/translate.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

// Switches the installed language through texts::SwitchLanguage and looks at what the application
// then says, both in Qt's own texts and in TText values passed to Translate. The language is state
// of the whole process, so cleanup puts the default back after each test function and data row.
class LanguageTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { texts::SwitchLanguage(texts::DefaultLanguage(), {}); }

  void catalogsAreEmbeddedForEveryLanguageButTheSource() {
    for (const char *catalog : {"core", "shared"}) {
      for (const texts::TLanguage &l : texts::Languages()) {
        const QString path = QStringLiteral(":/i18n/%1_%2.qm").arg(QLatin1String(catalog), l.code);
        // The default language is the source of the texts, so for it the file must be absent; the
        // comparison checks both directions.
        QCOMPARE(QFile::exists(path), l.code != texts::DefaultLanguage());
      }
    }
  }

  void qtOwnTextsFollowTheChoice_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("pt_BR") << "pt_BR" << "pt_BR" << "Cancelar";
    QTest::newRow("en") << "en" << "en" << "Cancel";
    // Spanish and Portuguese share "Cancelar", so the installed code is what tells these rows
    // apart.
    QTest::newRow("es") << "es" << "es" << "Cancelar";
    QTest::newRow("unknown falls back") << "fr" << "pt_BR" << "Cancelar";
  }
  void qtOwnTextsFollowTheChoice() {
    QFETCH(QString, code);
    QFETCH(QString, installed);
    QFETCH(QString, cancel);
    QVERIFY(texts::SwitchLanguage(code, {QStringLiteral("core"), QStringLiteral("shared")}));
    QCOMPARE(texts::CurrentLanguage(), installed);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
  }

  void aMissingCatalogIsReported() {
    QVERIFY(!texts::SwitchLanguage(QStringLiteral("es"), {QStringLiteral("no_such")}));
    // The default language needs no catalog, so the same missing name is no failure here.
    QVERIFY(texts::SwitchLanguage(texts::DefaultLanguage(), {QStringLiteral("no_such")}));
  }

  void untranslatedTextsKeepTheirSourceAndValues() {
    QVERIFY(texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("core")}));
    // The first value itself contains "%2". Filling in one value after another, as chained
    // QString::arg calls do, would put "vazio" inside the file name too.
    const z48::TText text = Z48_TEXT("no such context", "Arquivo %1 (%2)")
                                .Arg(std::string("a%2.json"))
                                .Arg(Z48_TEXT("no such context", "vazio"));
    QCOMPARE(texts::Translate(text), QStringLiteral("Arquivo a%2.json (vazio)"));
    QCOMPARE(texts::Translate(z48::TText()), QString());
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
