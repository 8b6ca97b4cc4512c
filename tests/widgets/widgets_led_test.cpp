// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_helpers.h"
#include "widgets/led.h"

#include <QtTest>

using widgets::TLed;
using widgettest::renderWidget;

// Checks the lamp widget in two ways: by reading a pixel of its rendered image, and by asking for
// its size hint, default colours and lit state. The colour test is table-driven, with one row per
// lamp state. The flashing test lets real time pass, since the lamp has to change phase by itself.
class LedTest : public QObject {
  Q_OBJECT

private slots:
  void lampShowsLitOrDarkColour_data() {
    QTest::addColumn<QColor>("lit");
    QTest::addColumn<QColor>("dark");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QColor>("expected");
    const QColor blue(28, 28, 255), darkBlue(0, 0, 85), red(255, 0, 0), maroon(128, 0, 0);
    QTest::newRow("status on") << blue << darkBlue << true << blue;
    QTest::newRow("status off") << blue << darkBlue << false << darkBlue;
    QTest::newRow("alarm on") << red << maroon << true << red;
    QTest::newRow("alarm off") << red << maroon << false << maroon;
  }
  void lampShowsLitOrDarkColour() {
    QFETCH(QColor, lit);
    QFETCH(QColor, dark);
    QFETCH(bool, on);
    QFETCH(QColor, expected);
    TLed led(QStringLiteral("Manual"), lit, dark);
    led.resize(led.sizeHint());
    led.setOn(on);
    const QImage img = renderWidget(led);
    const int cy = led.height() / 2;
    // Column 5 is the middle of an 11-pixel lamp (0 to 10) at the left edge, so the caption to its
    // right is not sampled.
    QCOMPARE(QColor(img.pixel(5, cy)), expected);
  }

  void bareLampIsElevenByEleven() {
    TLed led;
    QCOMPARE(led.sizeHint(), QSize(11, 11));
    led.setCaption(QStringLiteral("On line"));
    QVERIFY(led.sizeHint().width() > 11 + 4);
  }

  void defaultColoursAreLimeAndGreen() {
    TLed led;
    QCOMPARE(led.litColour(), QColor(0, 255, 0));
    QCOMPARE(led.darkColour(), QColor(0, 128, 0));
  }

  void flashingLampBlinksOnlyWhileOn() {
    TLed led;
    led.setFlashRate(8.0);
    QVERIFY(!led.lampLit());
    led.setOn(true);
    QVERIFY(led.lampLit()); // every switch-on starts lit
    // QTRY_VERIFY keeps the event loop running while it polls; a plain QVERIFY here would still
    // see the lit first phase.
    QTRY_VERIFY(!led.lampLit());
    QTRY_VERIFY(led.lampLit());
    led.setOn(false);
    QVERIFY(!led.lampLit());
    led.setOn(true);
    QVERIFY(led.lampLit());
  }
};

QTEST_MAIN(LedTest)
#include "widgets_led_test.moc"
