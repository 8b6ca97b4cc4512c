// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_helpers.h"
#include "widgets/meter180.h"
#include "widgets/meter_geometry.h"

#include <QtTest>
#include <cmath>

using widgets::TMeter180;
namespace meter = widgets::meter;

// Tests the dial at two levels: the pure geometry functions, which turn values into angles, ticks
// and labels, and the painted widget, whose pixels are sampled at known points. Most painting
// tests render the widget into an image, while the sweep test reads the real window, because only
// there can a stale area survive. The pixel positions hold for a 194 by 147 widget, so each
// painting test resizes to that before it renders.
class Meter180Test : public QObject {
  Q_OBJECT

private slots:
  void needleAngle_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<double>("angle");
    QTest::newRow("zero is the left end") << 0.0 << 600.0 << 180.0;
    QTest::newRow("half is straight up") << 300.0 << 600.0 << 90.0;
    QTest::newRow("full scale is the right end") << 600.0 << 600.0 << 0.0;
    // The scale spans 180 degrees and runs clockwise from the left: 230 / 300 * 180 = 138, and 180
    // - 138 = 42.
    QTest::newRow("230 V on 300 V") << 230.0 << 300.0 << 42.0;
    QTest::newRow("3.5 bar on 12") << 3.5 << 12.0 << 127.5;
    QTest::newRow("negative rests at zero") << -20.0 << 600.0 << 180.0;
    QTest::newRow("just over full scale") << 603.0 << 600.0 << -0.9;
    // 250 on 125 would give 180 - 360 = -180 degrees, so the needle is held at -4. The row above,
    // at -0.9, has not reached that stop and still moves in proportion.
    QTest::newRow("far over rests on the stop") << 250.0 << 125.0 << -4.0;
    QTest::newRow("no scale") << 10.0 << 0.0 << 180.0;
  }
  void needleAngle() {
    QFETCH(double, value);
    QFETCH(double, fullScale);
    QFETCH(double, angle);
    // An absolute tolerance is needed because the full scale row expects 0.0, where the relative
    // comparison QCOMPARE makes on doubles leaves no room for rounding.
    QVERIFY2(std::fabs(meter::needleAngle(value, fullScale) - angle) < 1e-9,
             qPrintable(QString::number(meter::needleAngle(value, fullScale))));
  }

  void overflowOnlyBeyondFullScale() {
    QVERIFY(meter::overflows(250.0, 125.0));
    QVERIFY(meter::overflows(125.1, 125.0));
    QVERIFY(!meter::overflows(125.0, 125.0));
    QVERIFY(!meter::overflows(-5.0, 125.0));
  }

  void scaleTicks_data() {
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("subSteps");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("voltmeter") << 600.0 << 6 << 5 << 31
                               << QStringList{"0", "100", "200", "300", "400", "500", "600"};
    // The count is steps * subSteps + 1, the extra one being the tick at zero: 4 * 6 + 1 = 25.
    // Majors fall every 12 / 4 = 3 units, which gives the labels.
    QTest::newRow("oil pressure") << 12.0 << 4 << 6 << 25 << QStringList{"0", "3", "6", "9", "12"};
    QTest::newRow("400 A") << 400.0 << 8 << 5 << 41
                           << QStringList{"0",   "50",  "100", "150", "200",
                                          "250", "300", "350", "400"};
    QTest::newRow("temperature") << 125.0 << 5 << 5 << 26
                                 << QStringList{"0", "25", "50", "75", "100", "125"};
    // With both counts raised to 1, only the two ends remain: 1 * 1 + 1 = 2 ticks, both major.
    QTest::newRow("steps below 1 count as 1") << 50.0 << 0 << 0 << 2 << QStringList{"0", "50"};
  }
  void scaleTicks() {
    QFETCH(double, fullScale);
    QFETCH(int, steps);
    QFETCH(int, subSteps);
    QFETCH(int, count);
    QFETCH(QStringList, labels);
    const auto ticks = meter::scaleTicks(fullScale, steps, subSteps);
    QCOMPARE(int(ticks.size()), count);
    QStringList majors;
    for (const auto &t : ticks)
      if (t.major)
        majors << QString::fromStdString(meter::tickLabel(t.value));
    QCOMPARE(majors, labels);
    // The count check above has already returned on a mismatch, so front and back are not called
    // on an empty result. The ends must hit 180 and 0 exactly, whatever the number of divisions.
    QCOMPARE(ticks.front().angle, 180.0);
    QCOMPARE(ticks.back().angle, 0.0);
    QCOMPARE(ticks.back().value, fullScale);
  }

  void noScaleGivesNoTicks() { QVERIFY(meter::scaleTicks(0.0, 5, 5).empty()); }

  // The pivot sits at (97, 104) of the 194 by 147 design; the needle is 67 long.
  void needlePointsWhereTheValueSays_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QPoint>("onNeedle");
    QTest::addColumn<QPoint>("offNeedle");
    // Every sample point lies 50 pixels from the pivot, inside the needle's length of 67: straight
    // up is 104 - 50 = 54, left is 97 - 50 = 47 and right is 97 + 50 = 147.
    QTest::newRow("half scale: straight up") << 300.0 << QPoint(97, 54) << QPoint(47, 104);
    QTest::newRow("zero: to the left") << 0.0 << QPoint(47, 104) << QPoint(97, 54);
    QTest::newRow("full scale: to the right") << 600.0 << QPoint(147, 104) << QPoint(97, 54);
  }
  void needlePointsWhereTheValueSays() {
    QFETCH(double, value);
    QFETCH(QPoint, onNeedle);
    QFETCH(QPoint, offNeedle);
    TMeter180 m;
    m.resize(194, 147);
    m.setFullScale(600);
    m.setSteps(6);
    m.setSubSteps(5);
    m.setUnit(QStringLiteral("V"));
    m.setValue(value);
    const QImage img = widgettest::renderWidget(m);
    const QColor orange = TMeter180::kDefaultNeedleColour;
    QVERIFY(widgettest::near(QColor(img.pixel(onNeedle)), orange));
    QVERIFY(!widgettest::near(QColor(img.pixel(offNeedle)), orange, 60));
  }

  // A moving needle repaints only the area it sweeps: what is on screen afterwards must show the
  // needle at its new place and the plain dial where it was (checked on the window's pixels, not
  // on a fresh rendering, which would hide a stale area).
  void sweepingNeedleLeavesNoTrace() {
    TMeter180 m;
    m.resize(194, 147);
    m.setFullScale(600);
    m.setValue(1); // not 0: a set to the current value would not repaint
    m.setValue(0);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    const QColor orange = TMeter180::kDefaultNeedleColour;
    // Grabs the window anew on each call, so a polling check sees later repaints. The point
    // indexes the grabbed image directly, which matches widget coordinates only at a device pixel
    // ratio of 1.
    auto onScreen = [&m](QPoint at) {
      return QColor(QGuiApplication::primaryScreen()->grabWindow(m.winId()).toImage().pixel(at));
    };
    const QPoint left(47, 104), up(97, 54);
    // Polled because the painted frame may reach the screen some time after the call that caused
    // it. Once the needle shows at its new place, the old place can be checked without waiting.
    QTRY_VERIFY(widgettest::near(onScreen(left), orange));
    m.setValue(300);
    QTRY_VERIFY(widgettest::near(onScreen(up), orange));
    QVERIFY(!widgettest::near(onScreen(left), orange, 60));
    m.setValue(700); // over full scale: the wedge appears with the needle on its stop
    QTRY_VERIFY(widgettest::near(onScreen(QPoint(178, 107)), QColor(230, 20, 20)));
    QVERIFY(!widgettest::near(onScreen(up), orange, 60));
    // Coming back from the stop must also erase the wedge, so the repainted area has to cover more
    // than the needle's own sweep.
    m.setValue(300);
    QTRY_VERIFY(widgettest::near(onScreen(up), orange));
    QVERIFY(!widgettest::near(onScreen(QPoint(178, 107)), QColor(230, 20, 20), 60));
  }

  void overflowMarkLightsPastFullScale() {
    TMeter180 m;
    m.resize(194, 147);
    m.setFullScale(125);
    m.setValue(100);
    const QPoint mark(178, 107); // inside the red wedge just right of the end of the scale
    QVERIFY(!m.overflowShown());
    QVERIFY(
        !widgettest::near(QColor(widgettest::renderWidget(m).pixel(mark)), QColor(230, 20, 20)));
    m.setValue(250);
    QVERIFY(m.overflowShown());
    QVERIFY(widgettest::near(QColor(widgettest::renderWidget(m).pixel(mark)), QColor(230, 20, 20)));
  }

  // The panel's meters: at no reading, up to the stop past full scale, does the needle or its
  // shadow touch the unit, and the unit touches neither the names nor the scale labels.
  void unitStaysClearOfNeedleAndTexts_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("fullScale");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::newRow("g1") << "V" << 600.0 << 6 << QString::fromUtf8("Tensão") << "Gerador";
    QTest::newRow("Pativa") << "kW" << 200.0 << 5 << QString::fromUtf8("Potência ") << "Ativa";
    QTest::newRow("Preativa") << "kVAr" << 2000.0 << 5 << QString::fromUtf8("Potência ")
                              << "Reativa";
    QTest::newRow("temp") << QString::fromUtf8("°C") << 125.0 << 5 << "Temperatura"
                          << QString::fromUtf8("da Água");
    QTest::newRow("pres") << "BAR" << 12.0 << 4 << QString::fromUtf8("Pressão")
                          << QString::fromUtf8("do Óleo");
    QTest::newRow("aa1") << "A" << 6000.0 << 6 << "Corrente" << "Fase - 1";
  }
  void unitStaysClearOfNeedleAndTexts() {
    QFETCH(QString, unit);
    QFETCH(double, fullScale);
    QFETCH(int, steps);
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    TMeter180 m;
    m.resize(194, 147);
    m.setFullScale(fullScale);
    m.setSteps(steps);
    m.setNameLine1(name1);
    m.setNameLine2(name2);
    // Taken before the unit is set and used for every later image, so the test relies on the box
    // not changing with the unit's text.
    const QRect box = m.unitRect();
    const QImage bare = widgettest::renderWidget(m);
    m.setUnit(unit);
    const QImage atRest = widgettest::renderWidget(m);
    // The unit is drawn, and nothing of it lies outside its box.
    bool inked = false;
    // The two images differ only in the unit, so each differing pixel is unit ink and must fall
    // inside the box.
    for (int y = 0; y < bare.height(); ++y)
      for (int x = 0; x < bare.width(); ++x)
        if (bare.pixel(x, y) != atRest.pixel(x, y)) {
          QVERIFY2(box.contains(x, y), qPrintable(QString("unit ink at %1,%2").arg(x).arg(y)));
          inked = true;
        }
    // Without this, a unit that was never drawn would pass the loop above.
    QVERIFY(inked);
    const QImage unitAtRest = atRest.copy(box);
    for (int i = 0; i <= 44; ++i) {
      // Each step is 1/40 of full scale, or 4.5 degrees. The loop runs on to 44 / 40 = 1.1 times
      // full scale; from i = 41 the angle would be -4.5 or beyond, so the needle rests on its stop
      // at -4.
      m.setValue(fullScale * i / 40.0);
      QVERIFY2(widgettest::renderWidget(m).copy(box) == unitAtRest,
               qPrintable(QString("needle over the unit at %1").arg(m.value())));
    }
    // Names and scale labels draw nothing inside the box.
    TMeter180 plain;
    // This meter has no names either, and its needle also rests at 180 degrees. Any difference
    // inside the box would therefore come from the names, marks or labels of the first meter.
    plain.resize(194, 147);
    plain.setFullScale(0); // no marks, no labels
    QCOMPARE(widgettest::renderWidget(plain).copy(box), bare.copy(box));
  }

  void stepsAndSubStepsNeverBelowOne() {
    TMeter180 m;
    m.setSteps(0);
    m.setSubSteps(-3);
    QCOMPARE(m.steps(), 1);
    QCOMPARE(m.subSteps(), 1);
  }
};

QTEST_MAIN(Meter180Test)
#include "widgets_meter180_test.moc"
