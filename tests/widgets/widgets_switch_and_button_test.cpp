// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_helpers.h"
#include "widgets/arrow_glyph.h"
#include "widgets/colour_button.h"
#include "widgets/rocker_switch.h"

#include <QSignalSpy>
#include <QtTest>

using widgets::TColourButton;
using widgets::TRockerSwitch;

class SwitchAndButtonTest : public QObject {
  Q_OBJECT

private slots:
  void rockerReportsEveryChangeOnce() {
    TRockerSwitch sw;
    QSignalSpy spy(&sw, &TRockerSwitch::statusChanged);
    QVERIFY(!sw.isOn());
    QTest::mouseClick(&sw, Qt::LeftButton); // the operator flips it on
    QVERIFY(sw.isOn());
    sw.setOn(true);  // already on: nothing
    sw.setOn(false); // the program turns it off
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
  }

  void rockerLampIsLimeWhenOn() {
    TRockerSwitch sw;
    QCOMPARE(sw.size(), QSize(53, 63));
    const QPoint lamp(26, 18); // centre of the lamp window in the upper half of the paddle
    QVERIFY(!widgettest::near(QColor(widgettest::renderWidget(sw).pixel(lamp)), QColor(0, 255, 0)));
    sw.setOn(true);
    QCOMPARE(QColor(widgettest::renderWidget(sw).pixel(lamp)), QColor(0, 255, 0));
  }

  void buttonClicksAndKeepsCaptionAndHint() {
    TColourButton b(QStringLiteral("Rearme"));
    b.setHint(QStringLiteral("Em caso de falhas"));
    QCOMPARE(b.caption(), QStringLiteral("Rearme"));
    QCOMPARE(b.toolTip(), QStringLiteral("Em caso de falhas"));
    b.resize(60, 26);
    QSignalSpy spy(&b, &QAbstractButton::clicked);
    QTest::mouseClick(&b, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
  }

  void buttonFaceShowsItsColour() {
    TColourButton b;
    b.resize(60, 26);
    b.setFaceColour(QColor(200, 30, 30));
    const QImage img = widgettest::renderWidget(b);
    // Left edge of the cap, clear of the caption, at the band where the shading is the face itself.
    QVERIFY(widgettest::near(QColor(img.pixel(5, 12)), QColor(200, 30, 30), 30));
  }

  // The arrow keys replace a symbol-font character: an up arrow has its head at the top.
  void arrowPointsTheRightWay_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QPointF>("outside");
    // Box 0..20: the head fills the half at the tip, the narrow shaft the other half.
    QTest::newRow("up") << true << QPointF(10, 2) << QPointF(2, 18);
    QTest::newRow("up: wide head") << true << QPointF(4, 9.5) << QPointF(4, 15);
    QTest::newRow("down") << false << QPointF(10, 18) << QPointF(2, 2);
    QTest::newRow("down: wide head") << false << QPointF(4, 10.5) << QPointF(4, 5);
  }
  void arrowPointsTheRightWay() {
    QFETCH(bool, up);
    QFETCH(QPointF, inside);
    QFETCH(QPointF, outside);
    const QPolygonF arrow = widgets::arrowPolygon(QRectF(0, 0, 20, 20), up);
    QVERIFY(arrow.containsPoint(inside, Qt::OddEvenFill));
    QVERIFY(!arrow.containsPoint(outside, Qt::OddEvenFill));
  }

  void arrowKeyDrawsItsGlyph() {
    TColourButton b;
    b.resize(60, 26);
    b.setGlyph(TColourButton::Glyph::ArrowUp);
    const QImage img = widgettest::renderWidget(b);
    QCOMPARE(QColor(img.pixel(30, 13)), QColor(255, 255, 255)); // shaft at the centre
  }
};

QTEST_MAIN(SwitchAndButtonTest)
#include "widgets_switch_and_button_test.moc"
