// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes of image the boot loader takes, at their edges, through every way a file comes in,
// against the simulated boot loader on a pseudo-terminal.

#include "teklo_fixture.h"

#include "support/sim_process.h"
#include "widgets/led.h"

#include <QTest>

using tekloTest::MakeImage;
using tekloTest::TWindowHarness;

class TekloImageSizesTest : public QObject {
  Q_OBJECT

private slots:
  // Every way a file comes in (the menu, the command line, the reload), at the edges of the sizes
  // the boot loader takes: 8 and 262144 bytes arrive byte-identical, 0, 7 and 262145 bytes are
  // refused and bootsim never sees a start command.
  void sizesThroughEveryWayIn_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("way");
    for (const QString way : {"menu", "command line", "reload"})
      for (int size : {0, 7, 8, 262144, 262145})
        QTest::addRow("%d bytes, %s", size, qPrintable(way)) << size << way;
  }
  void sizesThroughEveryWayIn() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    QFETCH(int, size);
    QFETCH(QString, way);
    const bool accepted = size >= 8 && size <= 262144;
    TWindowHarness h;
    const QString path = h.dir.filePath("image.bin");
    auto &w = *h.window;
    if (way == "reload") {
      // Opened once on another line with another image, so that the reload reads this file anew.
      h.WriteFile("image.bin", MakeImage(300, "M128   "));
      h.Open(path);
      QVERIFY(w.ComPort1().Connected());
    }
    h.WriteFile("image.bin", MakeImage(std::size_t(size), "M128   "));
    std::vector<std::string> args = {"--announce-ms", "200"};
    if (accepted)
      args.insert(args.end(), {"--expect", path.toStdString(), "--timeout", "60"});
    else
      args.insert(args.end(), {"--timeout", "0.5"});
    testsupport::SimProcess sim(BOOTSIM_PATH, args);
    w.ComPort1().SetPort(QString::fromStdString(sim.LinkPath()));
    if (way == "menu")
      h.Open(path);
    else if (way == "command line")
      w.OpenImageFile(path);
    else
      w.AbColBitBtn2Click();
    QCOMPARE(w.Protocol().HasImage(), accepted);
    if (accepted)
      QVERIFY(tekloTest::WaitUntil([&] { return w.ok()->isOn(); }, 60000));
    const auto exit = sim.WaitForExit(std::chrono::seconds(accepted ? 10 : 5));
    const QString output = QString::fromStdString(sim.Output());
    if (accepted) {
      QVERIFY2(exit && *exit == 0, qPrintable(output));
      QVERIFY2(output.contains("image matches"), qPrintable(output));
      QVERIFY(h.messages.empty());
    } else {
      QVERIFY2(exit && *exit == 1, qPrintable(output));
      QVERIFY2(output.contains("no start command (A) before the time-out"), qPrintable(output));
      QVERIFY(!h.messages.empty());
      QVERIFY(h.messages[0].text.startsWith("Este arquivo não pode ser transferido"));
      QVERIFY(!w.ok()->isOn());
    }
#endif
  }

};

QTEST_MAIN(TekloImageSizesTest)
#include "teklo_image_sizes_test.moc"
