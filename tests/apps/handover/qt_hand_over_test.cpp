// SPDX-License-Identifier: GPL-3.0-or-later
// Finished transactions travel from the transaction thread to the main thread through the Qt
// event loop, as in the panel: every reply is delivered once, in order, on the main thread.
#include "apps/z48plus/qt_main_thread.h"
#include "modbus/checksum.h"
#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "support/pty_pair.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WithCRC(Bytes frame) {
  const std::uint16_t crc = modbus::CRC16(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

} // namespace

class QtHandOverTest : public QObject {
  Q_OBJECT

private slots:
  void repliesReachTheMainThreadInOrder() {
    constexpr int kReads = 100;
    testsupport::PtyPair pty;
    // The controller: answers each read of one register with the request's number.
    std::atomic<bool> stop{false};
    std::thread device([&] {
      for (int i = 0; i < kReads && !stop; ++i) {
        if (pty.Read(8, std::chrono::milliseconds(3000)).size() != 8)
          return;
        pty.Write(WithCRC({0x01, 0x03, 0x02, 0x00, static_cast<std::uint8_t>(i)}));
      }
    });

    modbus::TModbusConnection link;
    link.SetPostFunction(z48plus::QtPostFunction());
    link.SetPort(pty.SlavePath());
    link.SetBaudRate(modbus::br115200);
    link.SetReceiveTimeout(2000);
    link.Open();
    QVERIFY2(link.Active(), link.LastOpenError().c_str());
    modbus::TModbusClient client;
    client.SetConnection(&link);
    std::vector<int> values;
    bool offMain = false;
    client.OnHoldingRegistersRead = [&](modbus::TModbusClient &, const modbus::TTransactionInfo &,
                                        modbus::Word, modbus::Word,
                                        const modbus::TRegValues &v) {
      offMain = offMain || QThread::currentThread() != qApp->thread();
      values.push_back(v.empty() ? -1 : v[0]);
    };
    for (int i = 0; i < kReads; ++i)
      client.ReadHoldingRegisters(0, 1, i);
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), std::size_t(kReads), 20000);
    for (int i = 0; i < kReads; ++i)
      QCOMPARE(values[std::size_t(i)], i);
    QVERIFY(!offMain);
    // Closing with nothing pending: the thread ends, later posts have nothing to deliver.
    link.Close();
    stop = true;
    device.join();
    QCoreApplication::processEvents();
    QCOMPARE(values.size(), std::size_t(kReads));
  }
};

QTEST_GUILESS_MAIN(QtHandOverTest)
#include "qt_hand_over_test.moc"
