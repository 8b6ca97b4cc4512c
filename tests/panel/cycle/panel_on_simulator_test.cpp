// SPDX-License-Identifier: GPL-3.0-or-later
// The panel logic on a real connection polling the simulated controller over a
// pseudo-terminal, ticks driven by the test.
#include <gtest/gtest.h>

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
    panel.Cycle.Timer1Timer();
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
  panel.Generators.ggg1Click();
  host.Flip(true);
  ASSERT_TRUE(panel.Cycle.Run().Online);

  // Page 1 composed from the simulator's answer (it starts in automatic mode).
  Tick();
  Tick();
  EXPECT_EQ(panel.Cycle.State().Mode, TOperatingMode::omAuto);
  EXPECT_EQ(host.Lcd1, "Automatico  12:34:56");
  EXPECT_TRUE(host.LastLeds[ledAuto]);

  // The up-arrow key: the controller moves on to test mode.
  panel.Keypad.sobeClick();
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

} // namespace
} // namespace panel::testing

#endif
