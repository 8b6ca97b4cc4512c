// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshot option: the picture it composes, and what Arm does when the time is up.

#include "desktop/screenshot_option.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using desktop::TScreenshotOption;

namespace {

// A window that notes being closed the normal way.
class TClosingWindow : public QWidget {
public:
  bool closed = false;

protected:
  void closeEvent(QCloseEvent *event) override {
    closed = true;
    event->accept();
  }
};

} // namespace

class ScreenshotOptionTest : public QObject {
  Q_OBJECT

private slots:
  void screenshotDrawsTheOpenDialogOverTheWindow() {
    QWidget window;
    window.setFixedSize(300, 200);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, Qt::red);
    window.setPalette(p);
    window.setAutoFillBackground(true);
    window.show();
    QDialog dialog(&window);
    dialog.setFixedSize(100, 60);
    QPalette q = dialog.palette();
    q.setColor(QPalette::Window, Qt::blue);
    dialog.setPalette(q);
    dialog.setAutoFillBackground(true);
    dialog.move(5000, 5000); // wherever it stands, it is drawn over the window's lower edge
    dialog.show();
    const int bar = TScreenshotOption::TitleBarHeight;
    QImage shot = TScreenshotOption::Capture(&window).toImage();
    // Window 300 x (200 + bar) at the top; the dialog (100 x 60 + bar) from 36 above its bottom.
    QCOMPARE(shot.size(), QSize(300, 200 + bar - 36 + 60 + bar + 16));
    QCOMPARE(shot.pixelColor(2, 2), QColor(60, 63, 68)); // title bar
    QCOMPARE(shot.pixelColor(5, bar + 5), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(150, 200 + bar - 36 + bar + 30), QColor(Qt::blue));
    QCOMPARE(shot.pixelColor(5, shot.height() - 5), QColor(200, 204, 208)); // desktop
    // A dialog wider than the window widens the picture, the window centred at the top.
    dialog.setFixedSize(400, 100);
    shot = TScreenshotOption::Capture(&window).toImage();
    QCOMPARE(shot.width(), 400 + 32);
    QCOMPARE(shot.pixelColor(5, 5), QColor(200, 204, 208));
    QCOMPARE(shot.pixelColor(66 + 5, bar + 5), QColor(Qt::red));
  }

  // When the time is up the picture is written as PNG (whatever the file is called), the window
  // is closed the normal way and the program's loop ends with 0, or 1 when the file could not be
  // written; a loop started after that (a dialog the program opens next) ends with the same code.
  void armSavesClosesAndEndsEveryLoop_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("written, no suffix") << "shot" << 0;
    QTest::newRow("folder missing") << "no/such/folder/shot.png" << 1;
  }
  void armSavesClosesAndEndsEveryLoop() {
    QFETCH(QString, name);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    TClosingWindow window;
    window.resize(120, 80);
    window.show();
    TScreenshotOption(file, 10).Arm(&window);
    QCOMPARE(QApplication::exec(), code);
    QVERIFY(window.closed);
    QCOMPARE(QImageReader(file).format(), code == 0 ? QByteArray("png") : QByteArray());
    QEventLoop next;
    QCOMPARE(next.exec(), code);
    // The other tests need their loops: stop the option's loop ending.
    qDeleteAll(qApp->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
  }
};

QTEST_MAIN(ScreenshotOptionTest)
#include "screenshot_option_test.moc"
