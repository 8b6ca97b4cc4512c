// SPDX-License-Identifier: GPL-3.0-or-later
// "Histórico de parâmetros": rows of one second tell themselves apart, and each says what
// changed since the unit's block read before it.
#include <QTableWidget>
#include <QtTest>

#include "apps/z48plus/param_history_dialog.h"

namespace {

// Checks the dialog on rows built by hand, with no panel window or controller behind it. Each row
// starts with equal registers except the first, so the differences counted are just those the test
// sets. The save time is floored to whole seconds, so the milliseconds that separate two rows can
// come only from TimeMs. The test shows the rows, edits them and shows them again in the same
// dialog.
z48plus::TParamHistoryRow Row(int address, std::int64_t timeMs, std::uint16_t first) {
  z48plus::TParamHistoryRow row;
  row.Set.Unit = {"Gerador " + std::to_string(address), address};
  row.Set.Saved = std::chrono::floor<std::chrono::seconds>(
      std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(timeMs)));
  row.Read.fill(100);
  row.Read[0] = first;
  row.TimeMs = timeMs;
  return row;
}

} // namespace

class ParamHistoryDialogTest : public QObject {
  Q_OBJECT
private slots:
  void rowsOfOneSecondAndTheirChanges() {
    // A whole second, so the offsets alone give the fractions: the first three rows share second t
    // + 1, the last has t to itself.
    const std::int64_t t = 1'800'000'000'000;
    std::vector<z48plus::TParamHistoryRow> rows{
        Row(1, t + 1750, 190), // newest first, as ReadParamHistory gives them
        Row(1, t + 1200, 180), Row(2, t + 1100, 100), Row(1, t, 180)};
    rows[1].Read[5] = 7; // and a second register against the oldest
    z48plus::TParamHistoryDialog dialog;
    dialog.ShowRows(rows, ',');
    QTableWidget *table = dialog.Table();
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString::fromUtf8("Mudanças"));
    QVERIFY(table->item(0, 0)->text().endsWith(QStringLiteral(",750")));
    QVERIFY(table->item(1, 0)->text().endsWith(QStringLiteral(",200")));
    QVERIFY(table->item(2, 0)->text().endsWith(QStringLiteral(",100")));
    QVERIFY(!table->item(3, 0)->text().contains(QLatin1Char(','))); // its second is its own
    // Row 0 is compared with row 1: the first register is 190 against 180, and register 5 is 100
    // against 7.
    QCOMPARE(table->item(0, 2)->text(),
             QString::fromUtf8("2 parâmetros diferentes da leitura anterior"));
    // Compared with row 3, skipping row 2, which belongs to another unit. The first registers are
    // both 180, so only register 5 differs.
    QCOMPARE(table->item(1, 2)->text(),
             QString::fromUtf8("1 parâmetro diferente da leitura anterior"));
    QCOMPARE(table->item(2, 2)->text(), QString::fromUtf8("primeira leitura"));
    QCOMPARE(table->item(3, 2)->text(), QString::fromUtf8("primeira leitura"));
    QCOMPARE(table->item(0, 1)->text(), QString::fromUtf8("Gerador 1 (endereço 1)"));
    // Copies the 7 in register 5 too, leaving no difference between the two newest readings of
    // unit 1.
    rows[0].Read = rows[1].Read;
    rows[0].Set.Unit.Name = "Grupo %2"; // shown as written
    rows[2].Set.Unit.Name = "";
    dialog.ShowRows(rows, ',');
    QCOMPARE(table->item(0, 2)->text(), QString::fromUtf8("igual à leitura anterior"));
    QCOMPARE(table->item(0, 1)->text(), QString::fromUtf8("Grupo %2 (endereço 1)"));
    // With no name, the address stands alone, without parentheses.
    QCOMPARE(table->item(2, 1)->text(), QString::fromUtf8("Endereço 2"));
  }
};

QTEST_MAIN(ParamHistoryDialogTest)
#include "param_history_dialog_test.moc"
