// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of LCD page 1 in the operator's regional long time format: the locale's own text
// when it fits the eight cells the line keeps for it, HH:MM:SS otherwise.

#include "apps/z48plus/qt_regional_settings.h"

#include <QTest>

class TRegionalSettingsTest : public QObject {
  Q_OBJECT

private slots:
  void longTimeText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pt_BR morning") << "pt_BR" << 9 << "09:05:07";
    QTest::newRow("pt_BR evening") << "pt_BR" << 21 << "21:05:07";
    // Shorter than eight cells: kept as the locale writes it.
    QTest::newRow("cs_CZ one-digit hour") << "cs_CZ" << 9 << "9:05:07";
    QTest::newRow("fi_FI points") << "fi_FI" << 9 << "9.05.07";
    QTest::newRow("fi_FI two-digit hour") << "fi_FI" << 21 << "21.05.07";
    // Longer than eight cells would lose the AM/PM marker past the twentieth cell.
    QTest::newRow("en_US twelve-hour") << "en_US" << 21 << "21:05:07";
    // Characters without a glyph.
    QTest::newRow("ja_JP") << "ja_JP" << 9 << "09:05:07";
  }
  void longTimeText() {
    QFETCH(QString, locale);
    QFETCH(int, hour);
    QFETCH(QString, expected);
    const std::string text = z48plus::LongTimeText(QLocale(locale), {hour, 5, 7});
    QCOMPARE(QString::fromStdString(text), expected);
  }
};

QTEST_MAIN(TRegionalSettingsTest)
#include "qt_regional_settings_test.moc"
