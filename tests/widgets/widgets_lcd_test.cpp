// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_helpers.h"
#include "widgets/lcd/lcd.h"

#include <QtTest>
#include <functional>

using widgets::TLCD;

namespace {
const QColor kAqua(0, 255, 255);
const QColor kTeal(0, 64, 64);
const QColor kBlack(0, 0, 0);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// The main window's configuration of each of its two lines.
void configureAsPanel(TLCD &lcd) {
  lcd.setCols(20);
  lcd.setTamDOT(2);
  lcd.setBackGround(panel::clBlack);
  lcd.setPixelOn(panel::clAqua);
  lcd.setPixelOff(4210688);
}

// Shows the line (a line that is not on screen paints the button face) and renders it.
QImage shown(TLCD &lcd) {
  lcd.show();
  if (!QTest::qWaitForWindowExposed(&lcd))
    return {};
  return widgettest::renderWidget(lcd);
}

// Pixel of the top-left corner of dot column i, row k (dots of 2 pixels, pitch 3).
QPoint dot(int i, int k) {
  return {i * 3 + 1, k * 3 + 1};
}

using Action = std::function<void(TLCD &)>;
} // namespace

Q_DECLARE_METATYPE(Action)

class LcdTest : public QObject {
  Q_OBJECT

private slots:
  void constructionDefaults() {
    TLCD lcd;
    QCOMPARE(lcd.Cols(), 6);
    QCOMPARE(lcd.TamDOT(), 1);
    QCOMPARE(lcd.BackGround(), panel::TColor(0x000000));
    QCOMPARE(lcd.PixelOn(), panel::TColor(0x00FFFF));  // yellow
    QCOMPARE(lcd.PixelOff(), panel::TColor(0x008080)); // olive
    QCOMPARE(lcd.Line1Txt(), std::string());
    QCOMPARE(lcd.size(), QSize(75, 17));
  }

  void sizeFollowsColsAndDotSize_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("tamDot");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("panel line") << 20 << 2 << QSize(364, 25);
    QTest::newRow("defaults") << 6 << 1 << QSize(75, 17);
    QTest::newRow("largest") << 40 << 6 << QSize(1688, 57);
    QTest::newRow("7 is ignored") << 20 << 7 << QSize(243, 17);
    QTest::newRow("0 is ignored") << 20 << 0 << QSize(243, 17);
    QTest::newRow("41 is ignored") << 41 << 2 << QSize(112, 25);
    QTest::newRow("0 cols ignored") << 0 << 2 << QSize(112, 25);
  }
  void sizeFollowsColsAndDotSize() {
    QFETCH(int, cols);
    QFETCH(int, tamDot);
    QFETCH(QSize, expected);
    TLCD lcd;
    lcd.setCols(cols);
    lcd.setTamDOT(tamDot);
    QCOMPARE(lcd.size(), expected);
  }

  // Which sets repaint: the text and colours only on a change, the size properties on every set.
  void repaintRules_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("paints");
    QTest::newRow("same text set twice repaints once") << Action([](TLCD &l) {
      l.setLine1Txt("     Z48 System");
      l.setLine1Txt("     Z48 System");
    }) << 1;
    QTest::newRow("two different texts") << Action([](TLCD &l) {
      l.setLine1Txt("A");
      l.setLine1Txt("B");
    }) << 2;
    QTest::newRow("current text") << Action([](TLCD &l) { l.setLine1Txt("start"); }) << 0;
    QTest::newRow("same Cols repaints") << Action([](TLCD &l) { l.setCols(20); }) << 1;
    QTest::newRow("same TamDOT repaints") << Action([](TLCD &l) { l.setTamDOT(2); }) << 1;
    QTest::newRow("TamDOT 7 ignored") << Action([](TLCD &l) { l.setTamDOT(7); }) << 0;
    QTest::newRow("Cols 41 ignored") << Action([](TLCD &l) { l.setCols(41); }) << 0;
    QTest::newRow("same PixelOn") << Action([](TLCD &l) { l.setPixelOn(panel::clAqua); }) << 0;
    QTest::newRow("new PixelOn") << Action([](TLCD &l) { l.setPixelOn(panel::clYellow); }) << 1;
    QTest::newRow("same PixelOff") << Action([](TLCD &l) { l.setPixelOff(4210688); }) << 0;
    QTest::newRow("new PixelOff") << Action([](TLCD &l) { l.setPixelOff(panel::clOlive); }) << 1;
    QTest::newRow("same BackGround")
        << Action([](TLCD &l) { l.setBackGround(panel::clBlack); }) << 0;
    QTest::newRow("new BackGround") << Action([](TLCD &l) { l.setBackGround(0x808080); }) << 1;
  }
  void repaintRules() {
    QFETCH(Action, action);
    QFETCH(int, paints);
    TLCD lcd;
    configureAsPanel(lcd);
    lcd.setLine1Txt("start");
    lcd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lcd));
    QCoreApplication::processEvents();
    PaintCounter counter;
    lcd.installEventFilter(&counter);
    action(lcd);
    // Setters repaint synchronously, so the count is final without running the event loop.
    QCOMPARE(counter.paints, paints);
  }

  // Expected dots from the font table: "Z" is 61 51 49 45 43, so its first column (0x61) has rows
  // 0, 5 and 6 lit. In "     Z48 System" the Z is cell 6: dot columns 31 to 35, gap column 36.
  void dotsShowLitUnlitAndGap() {
    TLCD lcd;
    configureAsPanel(lcd);
    lcd.setLine1Txt("     Z48 System");
    const QImage img = shown(lcd);
    QCOMPARE(img.size(), QSize(364, 25));
    QCOMPARE(QColor(img.pixel(dot(31, 0))), kAqua);
    QCOMPARE(QColor(img.pixel(dot(31, 0) + QPoint(1, 1))), kAqua); // 2 by 2 square
    QCOMPARE(QColor(img.pixel(dot(31, 5))), kAqua);
    QCOMPARE(QColor(img.pixel(dot(31, 1))), kTeal);                 // unlit row of the same column
    QCOMPARE(QColor(img.pixel(dot(31, 7))), kTeal);                 // eighth row unlit
    QCOMPARE(QColor(img.pixel(dot(36, 0))), kBlack);                // gap column
    QCOMPARE(QColor(img.pixel(dot(31, 0) + QPoint(2, 0))), kBlack); // spacing between dots
    QCOMPARE(QColor(img.pixel(dot(1, 0))), kTeal);                  // blank cell: unlit dots
    QCOMPARE(QColor(img.pixel(0, 0)), kBlack);                      // margin
    QCOMPARE(QColor(img.pixel(dot(119, 7))), kTeal);                // last cell, last dot column
    QCOMPARE(QColor(img.pixel(dot(120, 7))), kBlack);               // its gap column
  }

  // Code 125's descender: glyph 0E 11 FC 12 0C, column 3 is 0xFC, so row 7 is lit.
  void eighthRowIsDrawn() {
    TLCD lcd;
    configureAsPanel(lcd);
    lcd.setLine1Txt("}");
    const QImage img = shown(lcd);
    QCOMPARE(QColor(img.pixel(dot(3, 7))), kAqua);
    QCOMPARE(QColor(img.pixel(dot(3, 0))), kTeal);
  }

  void shortTextAfterLongLeavesBlankCells() {
    TLCD lcd;
    configureAsPanel(lcd);
    lcd.setLine1Txt("ABCDEFGHIJKLMNOPQRST");
    lcd.setLine1Txt("A");
    const QImage img = shown(lcd);
    int litPixels = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = dot(7, 0).x(); x < img.width(); ++x)
        litPixels += QColor(img.pixel(x, y)) == kAqua;
    QCOMPARE(litPixels, 0);
    QCOMPARE(QColor(img.pixel(dot(2, 0))), kAqua); // "A" = 7E 09 09 09 7E: column 2 row 0 lit
  }

  void disabledShowsOnlyBackground() {
    TLCD lcd;
    configureAsPanel(lcd);
    lcd.setLine1Txt("ABCDEFGHIJKLMNOPQRST");
    lcd.setEnabled(false);
    const QImage img = shown(lcd);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        QCOMPARE(QColor(img.pixel(x, y)), kBlack);
  }

  void lineNotOnScreenPaintsTheButtonFace() {
    TLCD lcd;
    configureAsPanel(lcd);
    lcd.setLine1Txt("ABC");
    const QImage img = widgettest::renderWidget(lcd); // never shown
    const QColor face = lcd.palette().color(QPalette::Button);
    QCOMPARE(QColor(img.pixel(dot(2, 0))), face);
    QCOMPARE(QColor(img.pixel(0, 0)), face);
  }

  void colourValuesConvertRedLowByte() {
    QCOMPARE(TLCD::toQColor(4210688), kTeal);
    QCOMPARE(TLCD::toQColor(panel::clAqua), kAqua);
    QCOMPARE(TLCD::toQColor(panel::clYellow), QColor(255, 255, 0));
  }
};

QTEST_MAIN(LcdTest)
#include "widgets_lcd_test.moc"
