// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "desktop/filter_extension.h"

// Runs WithFilterExtension over a table of paths and save-dialog filter labels and compares the
// path it returns. The table covers paths that gain an extension and paths that must come back
// unchanged.
class FilterExtensionTest : public QObject {
  Q_OBJECT
private slots:
  void addsTheChosenFiltersExtensionToABareName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    QTest::newRow("bare png") << "/tmp/grafico" << "Imagens PNG (*.png)" << "/tmp/grafico.png";
    QTest::newRow("bare csv") << "/tmp/h" << "CSV para planilha (ponto e vírgula, vírgula decimal) (*.csv)"
                              << "/tmp/h.csv";
    // With several patterns in the parentheses, the first one gives the extension.
    QTest::newRow("first of two") << "/tmp/q" << "Texto (*.txt *.log)" << "/tmp/q.txt";
    // An extension already typed wins over the filter: h.txt does not become h.txt.csv.
    QTest::newRow("has one") << "/tmp/h.txt" << "CSV (*.csv)" << "/tmp/h.txt";
    // The dot in a.b belongs to the folder, so h still counts as bare.
    QTest::newRow("dot in folder") << "/tmp/a.b/h" << "CSV (*.csv)" << "/tmp/a.b/h.csv";
    QTest::newRow("no pattern") << "/tmp/h" << "Todos" << "/tmp/h";
    QTest::newRow("cancelled") << "" << "CSV (*.csv)" << "";
  }
  void addsTheChosenFiltersExtensionToABareName() {
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(desktop::WithFilterExtension(path, filter), result);
  }
};

QTEST_GUILESS_MAIN(FilterExtensionTest)
#include "filter_extension_test.moc"
