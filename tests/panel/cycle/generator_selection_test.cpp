// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/generator_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"

namespace panel::testing {
namespace {

using Calls = std::vector<std::string>;

// Gives the five generators the addresses 10 to 50, so that the address in use tells which row it
// was read from, and none of them equals the 1 that applies before a selection.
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
  std::uint8_t Address() { return panel.Cycle.SelectedAddress(); }
};

TEST_F(GeneratorSelectionTest, NoneSelectedUntilActivationSelectsGeneratorOne) {
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(Address(), 1);
  panel.Generators.SelectGenerator(1);
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(host.Calls, (Calls{"gg1 on"}));
  EXPECT_EQ(Address(), 10);
}

TEST_F(GeneratorSelectionTest, ClickOnAnotherButtonMovesCheckAndAddress) {
  panel.Generators.SelectGenerator(1);
  host.Calls.clear();
  panel.Generators.ChooseGenerator(3);
  // Choosing unchecks all five buttons, even those already off, before it checks the new one, so
  // no two stay checked.
  EXPECT_EQ(host.Calls, (Calls{"gg1 off", "gg2 off", "gg3 off", "gg4 off", "gg5 off", "gg3 on"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(Address(), 30);
}

TEST_F(GeneratorSelectionTest, ClickOnTheCheckedButtonDoesNothing) {
  panel.Generators.SelectGenerator(2);
  // The changed address would show if the row were read again; 20 stays in use because the button
  // is already checked.
  panel.GeneratorList.Row(2).Address = 99; // not re-read: nothing happens at all
  host.Calls.clear();
  panel.Generators.ChooseGenerator(2);
  panel.Generators.SelectGenerator(2);
  EXPECT_TRUE(host.Calls.empty());
  EXPECT_EQ(Address(), 20);
}

TEST_F(GeneratorSelectionTest, SelectingTouchesOnlyItsOwnButton) {
  panel.Generators.SelectGenerator(1);
  host.Calls.clear();
  // Two buttons end up checked, while the address follows the last selection alone. Only
  // ChooseGenerator keeps the checks exclusive.
  panel.Generators.SelectGenerator(4); // the settings loader's path: no unchecking
  EXPECT_EQ(host.Calls, (Calls{"gg4 on"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(Address(), 40);
}

TEST_F(GeneratorSelectionTest, AddressIsTakenFromTheListWhenSelected) {
  panel.Generators.SelectGenerator(1);
  // Changed after the first selection but before this row is chosen, so 247 replaces the 50 set at
  // the start.
  panel.GeneratorList.Row(5).Address = 247;
  panel.Generators.ChooseGenerator(5);
  EXPECT_EQ(Address(), 247);
}

TEST_F(GeneratorSelectionTest, SelectionClearsNothing) {
  GoOnline();
  panel.Generators.SelectGenerator(1);
  std::vector<std::uint16_t> block(61, 4);
  // The block begins at register 1, so register 60 sits at index 59.
  block[60 - 1] = 0x0040;
  panel.Cycle.RegistersRead({}, 1, 61, block);
  panel.Cycle.Run().Page = 12;
  const TControllerState before = panel.Cycle.State();

  panel.Generators.ChooseGenerator(2);

  EXPECT_EQ(panel.Cycle.State(), before);
  EXPECT_EQ(panel.Cycle.Run().Page, 12);
  panel.Cycle.PollTick();
  // The first byte of a request is the server address: the next poll already goes to generator 2,
  // though the state and page of the former one are kept.
  EXPECT_EQ(NextRequest(1), (std::vector<std::uint8_t>{20}));
}

TEST_F(GeneratorSelectionTest, OutOfRangeButtonsAndAddressesRaise) {
  EXPECT_THROW(panel.Generators.ChooseGenerator(0), std::out_of_range);
  EXPECT_THROW(panel.Generators.SelectGenerator(6), std::out_of_range);
  // The row exists, but 0 cannot be selected as an address; the failed call leaves the former
  // address, 1, in use.
  panel.GeneratorList.Row(3).Address = 0;
  EXPECT_ANY_THROW(panel.Generators.SelectGenerator(3));
  EXPECT_EQ(Address(), 1);
}

} // namespace
} // namespace panel::testing
