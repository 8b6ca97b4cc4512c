// SPDX-License-Identifier: GPL-3.0-or-later
// The panel logic on a real connection polling the simulated controller over a
// pseudo-terminal, ticks driven by the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "fake_host.h"
#include "panel/cycle/panel.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace panel::testing {
namespace {

class PanelOnSimulator : public ::testing::Test {
protected:
  PanelOnSimulator() {
    host.Cycle = &panel.Cycle;
    panel.Cycle.ModbusConnection1().SetPort(sim.LinkPath());
  }

  // One poll tick, then the link's results until that poll's block (answer or zeros) arrived.
  void Tick() {
    const int before = host.LedUpdates;
    panel.Cycle.PollTick();
    for (int i = 0; i < 100 && host.LedUpdates == before; ++i)
      panel.Cycle.ModbusConnection1().ProcessMessages(std::chrono::milliseconds(100));
    ASSERT_GT(host.LedUpdates, before) << "no block delivered for the poll";
  }

  testsupport::SimProcess sim{Z48SIM_PATH, {}};
  TDefaultRegionalSettings regional{[] { return TTimeOfDay{12, 34, 56}; }};
  FakeHost host;
  TPanel panel{host, regional};
};

TEST_F(PanelOnSimulator, OnlineKeyPressAndNoReplyScreen) {
  panel.Generators.SelectGenerator(1);
  host.Flip(true);
  ASSERT_TRUE(panel.Cycle.Run().Online);

  // Page 1 composed from the simulator's answer (it starts in automatic mode).
  Tick();
  Tick();
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omAuto);
  EXPECT_EQ(host.Lcd1, "Automatico  12:34:56");
  EXPECT_TRUE(host.LastLeds[ledAuto]);

  // The up-arrow key: the controller moves on to test mode.
  panel.Keypad.PressUp();
  for (int i = 0; i < 5 && panel.Cycle.State().Mode != TOperatingMode::omTest; ++i)
    Tick();
  ASSERT_EQ(panel.Cycle.State().Mode, TOperatingMode::omTest);
  Tick();
  EXPECT_EQ(host.Lcd1, "Teste       12:34:56");

  // Silence: the first tick's poll times out into a zero block, the next three compositions
  // find no operating mode, and the third of them shows the no-reply screen.
  ASSERT_EQ(sim.SendCommand("silent on"), "ok");
  for (int tick = 1; tick <= 3; ++tick) {
    Tick();
    EXPECT_NE(host.Lcd2, "    Nao Responde    ") << "tick " << tick;
  }
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omNone);
  Tick();
  EXPECT_EQ(host.Lcd1, "       Grupo        ");
  EXPECT_EQ(host.Lcd2, "    Nao Responde    ");

  // The first valid reply ends it.
  ASSERT_EQ(sim.SendCommand("silent off"), "ok");
  Tick();
  Tick();
  EXPECT_EQ(host.Lcd1, "Teste       12:34:56");

  host.Flip(false);
  EXPECT_EQ(host.Lcd1, "     Z48 System     ");
}

// A silent controller with three sends per transaction: the ticks go on composing, but never
// more than one live read waits; once it answers again, the next block shown is answered at
// once, not after a pile of older polls.
TEST_F(PanelOnSimulator, SilentControllerLeavesNoBacklogOfPolls) {
  modbus::TModbusConnection &connection = panel.Cycle.ModbusConnection1();
  connection.SetMaxRetries(3);
  connection.SetReceiveTimeout(150);
  panel.Generators.SelectGenerator(1);
  host.Flip(true);
  ASSERT_TRUE(panel.Cycle.Run().Online);
  Tick();
  ASSERT_EQ(panel.Cycle.State().Mode, TOperatingMode::omAuto);

  ASSERT_EQ(sim.SendCommand("silent on"), "ok");
  int queued = 1;  // polls queued so far, counted by their transaction numbers
  int numbers = 1; // numbers taken, polls and the test's own look-ups
  const int delivered = host.LedUpdates;
  for (int tick = 0; tick < 12; ++tick) {
    panel.Cycle.PollTick();
    connection.ProcessMessages(std::chrono::milliseconds(100));
    // Each look-up takes a number; the ones before it went to polls.
    const int taken = static_cast<int>(connection.NextTransactionID());
    queued += taken - numbers;
    numbers = taken + 1;
    const int answered = host.LedUpdates - delivered + 1;
    EXPECT_LE(queued - answered, 1) << "tick " << tick;
  }
  EXPECT_GE(queued, 3) << "the polls went on during the silence";
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omNone);

  ASSERT_EQ(sim.SendCommand("silent off"), "ok");
  // At most the poll in hand is still being tried; the next block after it is fresh.
  for (int i = 0; i < 100 && panel.Cycle.LiveReadWaiting(); ++i)
    connection.ProcessMessages(std::chrono::milliseconds(20));
  Tick();
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omAuto);
  EXPECT_FALSE(panel.Cycle.LiveReadWaiting());
}

// The line's device goes away (the simulator ends: its pseudo-terminal closes, as a USB adapter
// pulled out) and comes back under the same link name, now pointing to another terminal. The
// panel closes the connection and keeps the switch on, opens the port again at its 2-second
// ticks, resolving the link afresh, and then polls again on the page it was on.
TEST(PanelLostPort, ClosesThenReopensTheSameLinkWhenTheDeviceComesBack) {
  char folder[] = "/tmp/lostport.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string link = std::string(folder) + "/ttyZ48";
  TDefaultRegionalSettings regional{[] { return TTimeOfDay{12, 34, 56}; }};
  FakeHost host;
  TPanel panel{host, regional};
  host.Cycle = &panel.Cycle;
  modbus::TModbusConnection &connection = panel.Cycle.ModbusConnection1();
  connection.SetReceiveTimeout(200);
  connection.SetPort(link);
  const auto pump = [&](const std::function<bool()> &done) {
    for (int i = 0; i < 250 && !done(); ++i)
      connection.ProcessMessages(std::chrono::milliseconds(20));
    return done();
  };
  {
    testsupport::SimProcess first{Z48SIM_PATH, {}};
    ASSERT_EQ(symlink(first.LinkPath().c_str(), link.c_str()), 0);
    panel.Generators.SelectGenerator(1);
    host.Flip(true);
    ASSERT_TRUE(panel.Cycle.Run().Online);
    panel.Cycle.Run().Page = 5;
    panel.Cycle.PollTick();
    ASSERT_TRUE(pump([&] { return host.LedUpdates > 0; }));
    ASSERT_EQ(first.Stop(), 0);
  }
  host.Calls.clear();
  // The next poll finds the device gone.
  panel.Cycle.PollTick();
  ASSERT_TRUE(pump([&] { return panel.Cycle.Reconnecting(); }));
  EXPECT_FALSE(panel.Cycle.Run().Online);
  EXPECT_FALSE(connection.Active());
  EXPECT_TRUE(host.Switch);
  EXPECT_TRUE(host.ReconnectTimer);
  const auto has = [&](const std::string &call) {
    return std::find(host.Calls.begin(), host.Calls.end(), call) != host.Calls.end();
  };
  EXPECT_TRUE(has("OL off"));
  EXPECT_EQ(host.Lcd1, "     Z48 System     ");
  for (const std::string &call : host.Calls)
    EXPECT_EQ(call.rfind("message", 0), std::string::npos) << call; // no box

  // Ticks while the device is missing change nothing.
  panel.Cycle.ReconnectTick();
  EXPECT_TRUE(panel.Cycle.Reconnecting());
  EXPECT_FALSE(connection.Active());

  testsupport::SimProcess second{Z48SIM_PATH, {}, /*withLog=*/true};
  ASSERT_EQ(unlink(link.c_str()), 0);
  ASSERT_EQ(symlink(second.LinkPath().c_str(), link.c_str()), 0);
  panel.Cycle.ReconnectTick();
  EXPECT_FALSE(panel.Cycle.Reconnecting());
  EXPECT_FALSE(host.ReconnectTimer);
  ASSERT_TRUE(panel.Cycle.Run().Online);
  EXPECT_EQ(panel.Cycle.Run().Page, 5);
  const int before = host.LedUpdates;
  panel.Cycle.PollTick();
  ASSERT_TRUE(pump([&] { return host.LedUpdates > before; }));
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omAuto);
  EXPECT_FALSE(second.ReadLog().empty());

  host.Flip(false);
  unlink(link.c_str());
  rmdir(folder);
}

// Turning the switch off ends the attempts.
TEST(PanelLostPort, SwitchOffEndsTheAttempts) {
  TDefaultRegionalSettings regional{[] { return TTimeOfDay{12, 34, 56}; }};
  FakeHost host;
  TPanel panel{host, regional};
  host.Cycle = &panel.Cycle;
  modbus::TModbusConnection &connection = panel.Cycle.ModbusConnection1();
  connection.SetReceiveTimeout(200);
  {
    testsupport::SimProcess sim{Z48SIM_PATH, {}};
    connection.SetPort(sim.LinkPath());
    host.Flip(true);
    ASSERT_TRUE(panel.Cycle.Run().Online);
    ASSERT_EQ(sim.Stop(), 0);
  }
  panel.Cycle.PollTick();
  for (int i = 0; i < 250 && !panel.Cycle.Reconnecting(); ++i)
    connection.ProcessMessages(std::chrono::milliseconds(20));
  ASSERT_TRUE(panel.Cycle.Reconnecting());
  host.Flip(false);
  EXPECT_FALSE(panel.Cycle.Reconnecting());
  EXPECT_FALSE(host.ReconnectTimer);
}

} // namespace
} // namespace panel::testing

#endif
