// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modem_lines.h"
#include "modbus/serial_port.h"
#include "modbus/serial_port_list.h"

#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "support/pty_pair.h"

namespace {

using modbus::TLineSettings;
using modbus::TSerialDevice;
using modbus::TWaitResult;
using namespace std::chrono_literals;

// Checks the serial device class on pseudo-terminals, with the test playing the far end of the
// line. A device is opened first, then given its line settings, and only then used to write, wait
// and read; Open reports an errno value, the other calls a bool or a wait result. A wait can also
// be ended through a descriptor that another thread makes readable. The last tests need no open
// device: they check the port list and the table that decides who drives RTS and DTR.
TEST(SerialDevice, RefusesWhatIsNotAFreeTerminal) {
  TSerialDevice device;
  EXPECT_EQ(device.Open("/dev/z48-no-such-port"), ENOENT);
  EXPECT_FALSE(device.IsOpen());

  const std::string file = ::testing::TempDir() + "z48-not-a-tty";
  std::ofstream(file) << "x";
  // A regular file exists and can be opened, so it is refused for not being a terminal.
  EXPECT_EQ(device.Open(file), ENOTTY);
  EXPECT_FALSE(device.IsOpen());
  ::unlink(file.c_str());

  testsupport::PtyPair pty;
  ASSERT_EQ(device.Open(pty.SlavePath()), 0);
  TSerialDevice second;
  // The port is exclusive even between two devices in one process.
  EXPECT_EQ(second.Open(pty.SlavePath()), EBUSY);
  device.Close();
  // Released on close, also for the same process.
  EXPECT_EQ(second.Open(pty.SlavePath()), 0);
}

TEST(SerialDevice, AppliesEveryRateAndRefusesZero) {
  testsupport::PtyPair pty;
  TSerialDevice device;
  ASSERT_EQ(device.Open(pty.SlavePath()), 0);
  TLineSettings s;
  // The list includes rates such as 14400, 56000 and 31250 that have no Bxxx constant in Linux
  // termios, so a lookup among those constants alone would not be enough.
  for (std::uint32_t rate : {110u, 300u, 600u, 1200u, 2400u, 4800u, 9600u, 14400u, 19200u, 38400u,
                             56000u, 57600u, 115200u, 128000u, 256000u, 31250u}) {
    s.BaudRate = rate;
    EXPECT_TRUE(device.Apply(s)) << rate;
  }
  for (auto flow : {modbus::fcNone, modbus::fcRtsToggle, modbus::fcRtsCts, modbus::fcDtrDsr}) {
    s.FlowControl = flow;
    s.DataBits = modbus::db7;
    s.Parity = modbus::psOdd;
    s.StopBits = modbus::sb2;
    // A pseudo-terminal has no modem lines and no RS-485 mode: not a refusal.
    EXPECT_TRUE(device.Apply(s)) << int(flow);
  }
  // The rest of the settings were accepted just above, so the refusal can come only from the rate.
  s.BaudRate = 0;
  EXPECT_FALSE(device.Apply(s));
}

TEST(SerialDevice, ReadsWritesAndWaits) {
  testsupport::PtyPair pty;
  TSerialDevice device;
  ASSERT_EQ(device.Open(pty.SlavePath()), 0);
  ASSERT_TRUE(device.Apply(TLineSettings{}));

  // CR, LF and 0xFF are bytes that a terminal not in raw mode may translate or mark; they must
  // pass unchanged.
  const std::uint8_t out[] = {1, 2, 3, 0x0D, 0x0A, 0xFF};
  ASSERT_TRUE(device.WriteData(out, sizeof out, 1000));
  EXPECT_EQ(pty.Read(sizeof out, 2s), std::vector<std::uint8_t>(out, out + sizeof out));

  // With -1 there is no stop descriptor, so on a silent line only the time-out can end the wait.
  EXPECT_EQ(device.WaitForChar(30, -1), TWaitResult::wrTimeout);
  pty.Write(std::vector<std::uint8_t>{9, 8, 7, 6});
  ASSERT_EQ(device.WaitForChar(2000, -1), TWaitResult::wrChar);
  // The wait may end at the first byte; the pause lets all four arrive before they are counted.
  std::this_thread::sleep_for(20ms);
  std::uint8_t in[8] = {};
  std::size_t count = 0;
  // More waiting than room: refused, nothing lost.
  EXPECT_FALSE(device.ReadAvailable(in, 2, count));
  ASSERT_TRUE(device.ReadAvailable(in, sizeof in, count));
  EXPECT_EQ(std::vector<std::uint8_t>(in, in + count), (std::vector<std::uint8_t>{9, 8, 7, 6}));
  EXPECT_FALSE(device.TakeLineErrors()); // a pseudo-terminal counts none

  pty.Write(std::vector<std::uint8_t>{5});
  std::this_thread::sleep_for(20ms);
  // The first flag discards received bytes: the 5 written above is gone afterwards.
  device.Purge(true, false);
  EXPECT_EQ(device.BytesWaiting(), 0u);
}

TEST(SerialDevice, WriteThatCannotFinishFailsInItsTime) {
  testsupport::PtyPair pty;
  TSerialDevice device;
  ASSERT_EQ(device.Open(pty.SlavePath()), 0);
  ASSERT_TRUE(device.Apply(TLineSettings{}));
  // Nobody reads the other side: the terminal's queue fills and the write runs out of time.
  // (A pseudo-terminal hands queued bytes to its other side at once, so the discarding of the
  // unsent rest that a UART does cannot be seen here.)
  const std::vector<std::uint8_t> flood(1 << 20, 0x55);
  // 1 MiB is far more than the terminal queues, so the write cannot complete within its 100 ms.
  EXPECT_FALSE(device.WriteData(flood.data(), flood.size(), 100));
  // Takes out the part of the flood that got through; otherwise it would stand before the two
  // bytes checked next.
  EXPECT_FALSE(pty.ReadUntilQuiet(50ms, 5s).empty());
  const std::uint8_t next[] = {0x01, 0x03};
  ASSERT_TRUE(device.WriteData(next, sizeof next, 1000));
  EXPECT_EQ(pty.ReadUntilQuiet(50ms, 2s), (std::vector<std::uint8_t>{0x01, 0x03}));
}

TEST(SerialDevice, StopDescriptorEndsAnEndlessWait) {
  testsupport::PtyPair pty;
  TSerialDevice device;
  ASSERT_EQ(device.Open(pty.SlavePath()), 0);
  // The counter starts at 0, so the descriptor is not readable until the thread adds 1 to it.
  const int stop = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::thread setter([stop] {
    std::this_thread::sleep_for(50ms);
    const std::uint64_t one = 1;
    EXPECT_EQ(::write(stop, &one, sizeof one), 8);
  });
  EXPECT_EQ(device.WaitForChar(modbus::InfiniteTimeout, stop), TWaitResult::wrStopped);
  // Joined before the descriptor is closed, so the thread cannot write to a closed one.
  setter.join();
  ::close(stop);
}

TEST(SerialDevice, HungUpLineIsSilentAndRefusesWrites) {
  testsupport::PtyPair pty(false);
  TSerialDevice device;
  ASSERT_EQ(device.Open(pty.SlavePath()), 0);
  pty.HangUp();
  // A hang-up makes poll return at once, yet the caller must see an ordinary time-out, not a
  // character.
  EXPECT_EQ(device.WaitForChar(50, -1), TWaitResult::wrTimeout);
  const std::uint8_t out[] = {1, 2};
  EXPECT_FALSE(device.WriteData(out, sizeof out, 200));
  // Starts at 1 and so is readable from the beginning: no second thread is needed to stop the
  // wait.
  const int stop = eventfd(1, EFD_NONBLOCK | EFD_CLOEXEC);
  // The server-mode wait on a dead line still ends on the stop event instead of spinning.
  EXPECT_EQ(device.WaitForChar(modbus::InfiniteTimeout, stop), TWaitResult::wrStopped);
  ::close(stop);
}

TEST(EnumerateSerialPorts, ReplacesTheListAndNamesDevices) {
  // The old entry lacks the /dev/ prefix, so it would fail here if it were kept. On a machine
  // without serial ports the list may be empty, and the loop then checks nothing.
  std::vector<std::string> list = {"stale entry"};
  modbus::EnumerateSerialPorts(list);
  for (const std::string &port : list)
    EXPECT_EQ(port.rfind("/dev/", 0), 0u) << port;
}

// The flow control and the two flags are the input; rts and dtr are the plan expected for them.
struct ModemCase {
  modbus::TFlowControl flow;
  bool rtsEnabled;
  bool dtrEnabled;
  modbus::TLineControl rts;
  modbus::TLineControl dtr;
};

class ModemLinePlanTest : public ::testing::TestWithParam<ModemCase> {};

TEST_P(ModemLinePlanTest, HandshakeLinesAreNeverForced) {
  const ModemCase &c = GetParam();
  TLineSettings s;
  s.FlowControl = c.flow;
  s.RTSEnabled = c.rtsEnabled;
  s.DTREnabled = c.dtrEnabled;
  const modbus::TModemLinePlan plan = modbus::PlanModemLines(s);
  EXPECT_EQ(plan.Rts, c.rts);
  EXPECT_EQ(plan.Dtr, c.dtr);
}

using namespace modbus;
// Each flow control runs with both flags on and both off. A line whose result is the same in both
// rows belongs to the flow control: RTS for fcRtsToggle and fcRtsCts, DTR for fcDtrDsr. The other
// line follows its own flag.
INSTANTIATE_TEST_SUITE_P(
    Table, ModemLinePlanTest,
    ::testing::Values(ModemCase{fcNone, true, true, lcOn, lcOn},
                      ModemCase{fcNone, false, false, lcOff, lcOff},
                      ModemCase{fcRtsToggle, true, true, lcToggle, lcOn},
                      ModemCase{fcRtsToggle, false, false, lcToggle, lcOff},
                      // RTS/CTS: RTS is the handshake's even with RTSEnabled.
                      ModemCase{fcRtsCts, true, true, lcHandshake, lcOn},
                      ModemCase{fcRtsCts, false, false, lcHandshake, lcOff},
                      // DTR/DSR: DTR is the handshake's whatever DTREnabled says; RTS as set.
                      ModemCase{fcDtrDsr, true, true, lcOn, lcHandshake},
                      ModemCase{fcDtrDsr, false, false, lcOff, lcHandshake}));

} // namespace
