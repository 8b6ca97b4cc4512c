// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lcd/lcd.h"

#include <QApplication>
#include <QtTest>

using widgets::TLCD;

// The matrix must stay crisp at a fractional scale factor: every device pixel of the line shows
// exactly one of its three colours, never a blend of two.
class LcdHiDpiTest : public QObject {
  Q_OBJECT

private slots:
  void everyDevicePixelIsAPureColour() {
    TLCD lcd;
    lcd.setCols(20);
    lcd.setTamDOT(2);
    lcd.setPixelOn(panel::clAqua);
    lcd.setPixelOff(4210688);
    lcd.setLine1Txt("Tensao 230V |}~ 60Hz");
    lcd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lcd));
    QCOMPARE(lcd.devicePixelRatioF(), 1.5);
    const QImage img = lcd.grab().toImage();
    QCOMPARE(img.size(), QSize(546, 38)); // 364 by 25 at 1.5, rounded up
    const QList<QRgb> pure{qRgb(0, 0, 0), qRgb(0, 255, 255), qRgb(0, 64, 64)};
    int lit = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QRgb px = img.pixel(x, y) | 0xFF000000;
        QVERIFY2(pure.contains(px),
                 qPrintable(QStringLiteral("blended pixel at %1,%2").arg(x).arg(y)));
        lit += px == qRgb(0, 255, 255);
      }
    }
    QVERIFY(lit > 0);
  }
};

int main(int argc, char **argv) {
  qputenv("QT_SCALE_FACTOR", "1.5");
  QApplication app(argc, argv);
  LcdHiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "widgets_lcd_hidpi_test.moc"
