// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_helpers.h"
#include "widgets/bar.h"
#include "widgets/number_format.h"

#include <QtTest>

using widgets::formatPicture;
using widgets::TBar;

// Tests the bar from the inside out: number formatting and fill width as plain functions, then the
// reading's text and the painted pixels. Qt Test runs the private slots as tests, but a slot
// ending in _data only fills the table for the slot it is named after, which runs once per row.
class BarTest : public QObject {
  Q_OBJECT

private slots:
  void picture_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // Hand-computed: 128*100/300 = 42.666..., 256*100/300 = 85.333...
    QTest::newRow("first block") << 128 * 100.0 / 300 << "##0.0"
                                 << "C"
                                 << "42.7";
    QTest::newRow("second block") << 256 * 100.0 / 300 << "##0.0"
                                  << "C"
                                  << "85.3";
    // A 0 in the picture forces a digit and a # does not, so zero gives 0.0 and not .0 or 000.0.
    QTest::newRow("zero keeps one digit") << 0.0 << "##0.0"
                                          << "C"
                                          << "0.0";
    QTest::newRow("full") << 100.0 << "##0.0"
                          << "C"
                          << "100.0";
    // 9.96 rounds to 10.0, so the carry adds an integer digit.
    QTest::newRow("rounds up across the point") << 9.96 << "##0.0"
                                                << "C"
                                                << "10.0";
    // -1.25 is exact in binary and so a true tie; rounding half to even would give -1.2.
    QTest::newRow("half away from zero") << -1.25 << "0.0"
                                         << "C"
                                         << "-1.3";
    // The value rounds to zero, and the minus sign must go with it.
    QTest::newRow("no negative zero") << -0.04 << "0.0"
                                      << "C"
                                      << "0.0";
    QTest::newRow("two decimals") << 3.14159 << "0.00"
                                  << "C"
                                  << "3.14";
    // The second # has no digit to show, so the result is 2.5 and not 2.50.
    QTest::newRow("optional decimals") << 2.5 << "0.##"
                                       << "C"
                                       << "2.5";
    QTest::newRow("no decimals") << 41.6 << "##0"
                                 << "C"
                                 << "42";
    // The picture's three integer places are a minimum layout, not a limit: larger numbers keep
    // all their digits.
    QTest::newRow("too large for integer digits") << 1e20 << "##0.0"
                                                  << "C"
                                                  << "100000000000000000000.0";
    QTest::newRow("regional comma") << 128 * 100.0 / 300 << "##0.0"
                                    << "pt_BR"
                                    << "42,7";
  }
  void picture() {
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(formatPicture(value, picture, QLocale(locale)), expected);
  }

  void fillWidth_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << 0.0 << 0.0 << 100.0 << 0;
    QTest::newRow("half") << 50.0 << 0.0 << 100.0 << 100;
    QTest::newRow("full") << 100.0 << 0.0 << 100.0 << 200;
    QTest::newRow("above clamps") << 150.0 << 0.0 << 100.0 << 200;
    QTest::newRow("below clamps") << -5.0 << 0.0 << 100.0 << 0;
    // (15 - 10) / (20 - 10) is half, and half of the 200 pixels passed in below is 100.
    QTest::newRow("offset range") << 15.0 << 10.0 << 20.0 << 100;
    // With min equal to max the span is zero and no ratio exists; the bar stays empty.
    QTest::newRow("degenerate range") << 5.0 << 5.0 << 5.0 << 0;
  }
  void fillWidth() {
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, expected);
    QCOMPARE(TBar::fillWidth(value, min, max, 200), expected);
  }

  void readingCarriesSuffix() {
    TBar bar;
    // Fixes the decimal point, whatever the locale of the machine running the test.
    bar.setLocale(QLocale::c());
    bar.setSuffix(QStringLiteral("%"));
    bar.setValue(128 * 100.0 / 300);
    QCOMPARE(bar.text(), QStringLiteral("42.7%"));
  }

  void paintsFillAndBackground() {
    TBar bar;
    bar.resize(202, 21); // trough of 200 inside a 1-pixel frame
    // Keeps the reading's digits off the pixels sampled below.
    bar.setShowText(false);
    bar.setValue(50.0);
    const QImage img = widgettest::renderWidget(bar);
    // At 50 of 100 the fill covers about 100 of 200 pixels, so x = 20 lies in the fill and x = 180
    // in the background.
    QVERIFY(widgettest::near(QColor(img.pixel(20, 10)), QColor(0, 255, 255)));
    QCOMPARE(QColor(img.pixel(180, 10)), QColor(0, 0, 0));
    bar.setBarColour(Qt::black); // the loader blacks the bar out when the port closes
    const QImage closed = widgettest::renderWidget(bar);
    QCOMPARE(QColor(closed.pixel(20, 10)), QColor(0, 0, 0));
  }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(BarTest)
#include "widgets_bar_test.moc"
