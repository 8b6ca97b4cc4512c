// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: the Teklo window against the simulated boot loader on a pseudo-terminal.

#include "teklo_fixture.h"

#include "support/sim_process.h"
#include "widgets/bar.h"
#include "widgets/led.h"

#include <QFile>
#include <QLabel>

#include <QTest>

using tekloTest::MakeImage;
using tekloTest::TWindowHarness;

// Runs the real Teklo window against a separate boot loader process and judges a transfer from
// both ends: by the window's lamps, bar, messages and port, and by the simulator's exit code and
// output. Each test builds a harness, writes an image into its temporary directory, starts the
// simulator and points ComPort1 at the simulator's link in place of the harness's own terminal.
// Only then does it open the image, because opening also connects the port. The output is read
// after WaitForExit, so that it covers the run to its end. Without BOOTSIM_PATH the tests are
// skipped.
class TekloBootsimTest : public QObject {
  Q_OBJECT

private slots:
  void transfersAndBootsimConfirms_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sizeNote");
    QTest::addColumn<QString>("tail");
    // The expected note is size div 128 div 20, here 300 div 128 = 2 and 2 div 20 = 0.
    QTest::newRow("300 bytes") << 300 << "B"
                               << "size note 0"
                               << "M128   ";
    QTest::newRow("full 262144 bytes") << 262144 << "H"
                                       << "size note 102"
                                       << "M128   ";
    QTest::newRow("no code") << 1000 << ""
                             << ""
                             << "M128   ";
    // 3000 div 128 = 23 blocks, 23 div 20 = 1.
    QTest::newRow("CAN128 image, CAN128 boot loader") << 3000 << "I"
                                                      << "size note 1"
                                                      << "CAN128 ";
  }
  void transfersAndBootsimConfirms() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    QFETCH(int, size);
    QFETCH(QString, code);
    QFETCH(QString, sizeNote);
    QFETCH(QString, tail);
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(std::size_t(size), tail.toStdString()));
    testsupport::SimProcess sim(BOOTSIM_PATH, {"--expect", path.toStdString(), "--error-rate",
                                               "0.05", "--seed", "3", "--w-gap-ms", "10", "--code",
                                               code.toStdString(), "--timeout", "120"});
    h.window->ComPort1().SetPort(QString::fromStdString(sim.LinkPath()));
    h.Open(path);
    QVERIFY(h.window->ComPort1().Connected());
    QVERIFY(tekloTest::WaitUntil([&] { return h.window->ok()->isOn(); }, 120000));
    QVERIFY(h.messages.empty());
    const auto exit = sim.WaitForExit(std::chrono::seconds(10));
    const QString output = QString::fromStdString(sim.Output());
    // exit is tested before it is dereferenced, so a simulator without an exit code after 10 s
    // fails the test and prints its output.
    QVERIFY2(exit && *exit == 0, qPrintable(output));
    QVERIFY2(output.contains("transfer complete: " + QString::number(size) + " bytes"),
             qPrintable(output));
    QVERIFY2(output.contains("image matches"), qPrintable(output));
    // The newline makes the match exact: without it "size note 1" would also be found in "size
    // note 102". The row without a code expects no note at all.
    if (sizeNote.isEmpty())
      QVERIFY(!output.contains("size note"));
    else
      QVERIFY2(output.contains(sizeNote + "\n"), qPrintable(output));
    // 262144 div 128 = 2048 blocks, 2048 div 20 = 102.
    QTRY_VERIFY_WITH_TIMEOUT(!h.window->ComPort1().Connected(), 3000);
    QVERIFY(h.messages.empty()); // bootsim's line going away after the end is no fault
#endif
  }

  // The operator reloads in mid-transfer and the controller restarts its boot loader: the new
  // boot loader must receive the whole image from its first byte. The port name is a link that
  // is moved from the first boot loader to the second, as the same cable leads to both.
  void reloadDuringATransferStartsOver() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(20000, "M128   "));
    // No --expect here: this transfer is cut short and its result is not looked at.
    testsupport::SimProcess first(BOOTSIM_PATH, {"--pace", "--timeout", "60"});
    testsupport::SimProcess second(BOOTSIM_PATH,
                                   {"--expect", path.toStdString(), "--timeout", "60"});
    const QString cable = h.dir.filePath("cable");
    QVERIFY(QFile::link(QString::fromStdString(first.LinkPath()), cable));
    h.window->ComPort1().SetPort(cable);
    h.Open(path);
    // The bar shows the percentage sent, so with 20000 bytes it passes 20 at the 32nd block of 128
    // (4096 bytes, 20.5%).
    QVERIFY(tekloTest::WaitUntil([&] { return h.window->barra()->value() > 20; }, 20000));
    // A finished transfer would leave the reload nothing to interrupt.
    QVERIFY(h.window->barra()->value() < 100);
    // QFile::link does not overwrite an existing name, so the old link has to go first. The port
    // already open is not affected; the new target counts from the next time the port is opened by
    // name.
    QVERIFY(QFile::remove(cable));
    QVERIFY(QFile::link(QString::fromStdString(second.LinkPath()), cable));
    h.window->AbColBitBtn2Click();
    // Read straight after the click, before the test runs the event loop again, so the zero comes
    // from the reload itself and not from a new request.
    QCOMPARE(h.window->Protocol().TransferPosition(), std::size_t(0));
    QVERIFY(h.window->transf()->isOn()); // until the next end message
    QVERIFY(tekloTest::WaitUntil([&] { return h.window->ok()->isOn(); }, 30000));
    QVERIFY(!h.window->transf()->isOn());
    const auto exit = second.WaitForExit(std::chrono::seconds(10));
    const QString output = QString::fromStdString(second.Output());
    QVERIFY2(exit && *exit == 0, qPrintable(output));
    QVERIFY2(output.contains("image matches"), qPrintable(output));
#endif
  }

  // The controller resets in the middle of a transfer: its boot loader announces again and asks
  // with a bare "?". The transfer starts afresh and completes without the operator.
  void controllerResetInMidTransferCompletes() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(12000, "M128   "));
    testsupport::SimProcess sim(BOOTSIM_PATH,
                                {"--pace", "--expect", path.toStdString(), "--timeout", "60"});
    h.window->ComPort1().SetPort(QString::fromStdString(sim.LinkPath()));
    h.Open(path);
    // Above 30% of 12000 bytes means at least 29 blocks (3712 bytes) have gone out, so a transfer
    // that merely carried on would not begin at the first byte.
    QVERIFY(tekloTest::WaitUntil([&] { return h.window->barra()->value() > 30; }, 20000));
    QVERIFY(h.window->barra()->value() < 100);
    QCOMPARE(sim.SendCommand("restart"), std::string("ok"));
    QVERIFY(tekloTest::WaitUntil([&] { return h.window->ok()->isOn(); }, 30000));
    QVERIFY(h.messages.empty());
    const auto exit = sim.WaitForExit(std::chrono::seconds(10));
    const QString output = QString::fromStdString(sim.Output());
    QVERIFY2(exit && *exit == 0, qPrintable(output));
    // The count is the image size alone: the blocks sent before the reset are not added to it.
    QVERIFY2(output.contains("transfer complete: 12000 bytes"), qPrintable(output));
    QVERIFY2(output.contains("image matches"), qPrintable(output));
    // Proves that the reset really took place, and once; the newline keeps "restarts 10" from
    // matching.
    QVERIFY2(output.contains("restarts 1\n"), qPrintable(output));
#endif
  }

  // The simulator announces code E, which the window shows as M32, while the image ends in M128.
  // Here exit code 1 is the wanted result: the simulator has to run into its own 1.5 s time-out.
  void incompatibleImageIsNeverStarted() {
#ifndef BOOTSIM_PATH
    QSKIP("bootsim is not built");
#else
    TWindowHarness h;
    const QString path = h.WriteFile("image.bin", MakeImage(4096, "M128   "));
    testsupport::SimProcess sim(BOOTSIM_PATH,
                                {"--code", "E", "--announce-ms", "300", "--timeout", "1.5"});
    h.window->ComPort1().SetPort(QString::fromStdString(sim.LinkPath()));
    h.Open(path);
    // Waits for at least one message, not exactly one, because a repeated announcement can raise
    // another.
    QTRY_VERIFY_WITH_TIMEOUT(!h.messages.empty(), 5000);
    QVERIFY(h.messages[0].text.startsWith("O software que você está tentando transferir não é "
                                          "compativel"));
    QCOMPARE(h.window->Destino()->text(), QString("M32    "));
    const auto exit = sim.WaitForExit(std::chrono::seconds(10));
    const QString output = QString::fromStdString(sim.Output());
    QVERIFY2(exit && *exit == 1, qPrintable(output));
    // bootsim saw no start command at all: nothing was sent.
    QVERIFY2(output.contains("no start command (A) before the time-out"), qPrintable(output));
    QVERIFY(!h.window->transf()->isOn());
#endif
  }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TekloBootsimTest)
#include "teklo_bootsim_test.moc"
