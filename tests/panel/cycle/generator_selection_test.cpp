// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/generator_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"

namespace panel::testing {
namespace {

using Calls = std::vector<std::string>;

class GeneratorSelectionTest : public PanelFixture {
protected:
  GeneratorSelectionTest() {
    for (int n = 1; n <= kGeneratorCount; ++n)
      panel.GeneratorList.Row(n).Address = 10 * n;
  }
  std::vector<bool> Checks() const {
    std::vector<bool> checks;
    for (int n = 1; n <= kGeneratorCount; ++n)
      checks.push_back(panel.Generators.Checked(n));
    return checks;
  }
  std::uint8_t Address() { return panel.Cycle.ModbusClient1().ServerAddress(); }
};

TEST_F(GeneratorSelectionTest, NoneSelectedUntilActivationSelectsGeneratorOne) {
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(Address(), 1);
  panel.Generators.ggg1Click();
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(host.Calls, (Calls{"gg1 on"}));
  EXPECT_EQ(Address(), 10);
}

TEST_F(GeneratorSelectionTest, ClickOnAnotherButtonMovesCheckAndAddress) {
  panel.Generators.ggg1Click();
  host.Calls.clear();
  panel.Generators.gg3Click();
  EXPECT_EQ(host.Calls, (Calls{"gg1 off", "gg2 off", "gg3 off", "gg4 off", "gg5 off", "gg3 on"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(Address(), 30);
}

TEST_F(GeneratorSelectionTest, ClickOnTheCheckedButtonDoesNothing) {
  panel.Generators.ggg2Click();
  panel.GeneratorList.Row(2).Address = 99; // not re-read: nothing happens at all
  host.Calls.clear();
  panel.Generators.gg2Click();
  panel.Generators.ggg2Click();
  EXPECT_TRUE(host.Calls.empty());
  EXPECT_EQ(Address(), 20);
}

TEST_F(GeneratorSelectionTest, SelectingTouchesOnlyItsOwnButton) {
  panel.Generators.ggg1Click();
  host.Calls.clear();
  panel.Generators.ggg4Click(); // the settings loader's path: no unchecking
  EXPECT_EQ(host.Calls, (Calls{"gg4 on"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(Address(), 40);
}

TEST_F(GeneratorSelectionTest, AddressIsTakenFromTheListWhenSelected) {
  panel.Generators.ggg1Click();
  panel.GeneratorList.Row(5).Address = 247;
  panel.Generators.gg5Click();
  EXPECT_EQ(Address(), 247);
}

TEST_F(GeneratorSelectionTest, SelectionClearsNothing) {
  GoOnline();
  panel.Generators.ggg1Click();
  std::vector<std::uint16_t> block(61, 4);
  block[60 - 1] = 0x0040;
  panel.Cycle.ModbusClient1HoldingRegistersRead({}, 1, 61, block);
  panel.Cycle.Run().Page = 12;
  const TControllerState before = panel.Cycle.State();

  panel.Generators.gg2Click();

  EXPECT_EQ(panel.Cycle.State(), before);
  EXPECT_EQ(panel.Cycle.Run().Page, 12);
  panel.Cycle.Timer1Timer();
  EXPECT_EQ(NextRequest(1), (std::vector<std::uint8_t>{20}));
}

TEST_F(GeneratorSelectionTest, OutOfRangeButtonsAndAddressesRaise) {
  EXPECT_THROW(panel.Generators.ggClick(0), std::out_of_range);
  EXPECT_THROW(panel.Generators.gggClick(6), std::out_of_range);
  panel.GeneratorList.Row(3).Address = 0;
  EXPECT_ANY_THROW(panel.Generators.ggg3Click());
  EXPECT_EQ(Address(), 1);
}

} // namespace
} // namespace panel::testing
