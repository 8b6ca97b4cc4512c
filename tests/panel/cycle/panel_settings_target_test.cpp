// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/panel_settings_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "panel/settings/memory_settings_store.h"
#include "panel/settings/settings_lifecycle.h"
#include "panel_fixture.h"

namespace panel::testing {
namespace {

// The window's half of the start-up: selecting a generator is the panel's, the rest recorded.
struct SettingsHost : ISettingsHost {
  explicit SettingsHost(TPanel &panel) : Panel(panel) {}
  void CloseConnection() override { Panel.Cycle.ModbusConnection1().Close(); }
  void SelectGenerator(int n) override { Panel.Generators.SelectGenerator(n); }
  void RebuildGeneratorButtons() override { Calls.push_back("rebuild"); }
  void ShowError(const std::string &message) override { Calls.push_back("error " + message); }
  // Held by reference, so the panel must outlive this host.
  TPanel &Panel;
  std::vector<std::string> Calls;
};

// The values go in as text under the store's keys, and the checks read them back from the panel's
// own objects, so a key that is misspelt or not passed on shows up here.
TEST_F(PanelFixture, StoredSettingsReachTheConnectionMetersAndSelection) {
  TMemorySettingsData data;
  data.SetPanel("Porta", pty.SlavePath());
  data.SetPanel("Amperimetro", "400");
  data.SetPanel("kilowatimetro", "300");
  data.SetPanel("Voltimetro", "600");
  data.SetPanel("G1ADD", "17");
  TPanelSettingsTarget target(panel);
  SettingsHost settingsHost(panel);
  // The target and the host are declared first, so they outlive the lifecycle that is given them.
  TSettingsLifecycle lifecycle([&] { return std::make_unique<TMemorySettingsStore>(data); }, target,
                               settingsHost);

  ASSERT_TRUE(lifecycle.LoadAtStart());

  EXPECT_EQ(Connection().Port(), pty.SlavePath());
  // Only the first number is the stored one; the second varies with it: 400 goes with 8, 300 and
  // 600 with 6.
  EXPECT_EQ(panel.Instruments.Scales().aa2, (TMeterScale{400, 8, 5}));
  EXPECT_EQ(panel.Instruments.Scales().Preativa, (TMeterScale{300, 6, 5}));
  EXPECT_EQ(panel.Instruments.Scales().g1, (TMeterScale{600, 6, 5}));
  // The window must have been handed the same scales the instruments keep.
  EXPECT_EQ(host.LastScales, panel.Instruments.Scales());
  EXPECT_TRUE(panel.Generators.Checked(1));
  // A new panel starts at address 1, so 17 can only come from G1ADD.
  EXPECT_EQ(panel.Cycle.SelectedAddress(), 17);

  // Line settings set through the target are the connection's own.
  target.SetBaudRate(modbus::br19200);
  EXPECT_EQ(Connection().BaudRate(), modbus::br19200);
  // Compares addresses: the target must hand out the panel's own list, not a copy.
  EXPECT_EQ(&target.Generators(), &panel.GeneratorList);
}

} // namespace
} // namespace panel::testing
