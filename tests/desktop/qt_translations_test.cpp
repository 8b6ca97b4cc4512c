// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/language.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Builds real Qt dialogs after SwitchLanguage and reads the texts of their buttons. The default
// locale is made English first, so Portuguese texts can't come from the machine's own settings.
class QtTranslationsTest : public QObject {
  Q_OBJECT

private slots:
  // Whatever the desktop's locale, Qt's own buttons speak Portuguese with Portuguese chosen.
  void qtsOwnTextsSpeakPortuguese() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(texts::SwitchLanguage(texts::DefaultLanguage(), {}));
    // The buttons take their texts when they are created, so the language has to be installed
    // before this.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QString("Salvar"));
    QMessageBox box(QMessageBox::NoIcon, "T", "text", QMessageBox::Ok);
    // A detailed text makes QMessageBox add the button that shows it, which is looked for below.
    box.setDetailedText("detail");
    QStringList texts;
    for (auto *b : box.findChildren<QPushButton *>())
      texts << b->text();
    QVERIFY2(texts.contains(QString::fromUtf8("Mostrar detalhes...")), qPrintable(texts.join('|')));
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
