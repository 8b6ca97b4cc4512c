// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "panel/params/parameter_page.h"

namespace panel {
namespace {

// Enabled state of every input button, [input][code].
using TButtons = std::array<std::array<bool, kInputCodeCount>, kInputCount>;

// Starts from all buttons enabled and clears only the listed pairs, so comparing the whole matrix
// also catches a button disabled where it should not be. Pairs are zero-based, input first: {1, 5}
// clears code 5 on the second input. An empty list leaves everything enabled. Both numbers must
// stay below kInputCount and kInputCodeCount, because operator[] does not check them.
TButtons AllEnabledBut(std::initializer_list<std::pair<int, int>> disabled) {
  TButtons b{};
  for (auto &g : b)
    g.fill(true);
  for (auto [input, code] : disabled)
    b[static_cast<std::size_t>(input)][static_cast<std::size_t>(code)] = false;
  return b;
}

// A loaded block may hold the same code on two inputs. Fill must keep both instead of dropping
// one, and since each holder then sees the other's claim, code 2 is disabled on the two holders as
// well as on the free inputs.
TEST(InputExclusivity, ChargerFaultOnTwoInputsDisablesItEverywhere) {
  TParamBlock block{};
  block[ParamIndex(424)] = 2;
  block[ParamIndex(426)] = 2;
  TParameterPage page;
  page.Fill(block);
  EXPECT_EQ(page.InputCode(0), 2);
  EXPECT_EQ(page.InputCode(1), 2);
  EXPECT_EQ(page.Enables().InputButtons, AllEnabledBut({{0, 2}, {1, 2}, {2, 2}, {3, 2}}));

  // Input 1 moves to "Reposição remota (Reset)": code 2 stays with input 2.
  page.ClickInputButton(0, 5);
  // With a single holder left, that holder keeps its own button enabled: {1, 2} and {0, 5} are
  // missing from the list. A button is therefore off only when another input holds its code.
  EXPECT_EQ(page.Enables().InputButtons, AllEnabledBut({{0, 2},
                                                        {2, 2},
                                                        {3, 2}, // code 2
                                                        {1, 5},
                                                        {2, 5},
                                                        {3, 5}})); // code 5
  // The click reaches register 424 only; register 426 keeps the loaded 2.
  EXPECT_EQ(page.Build()[ParamIndex(424)], 5);
  EXPECT_EQ(page.Build()[ParamIndex(426)], 2);
}

// Code 0 is exempt from exclusivity. All inputs share it after the empty block is filled, and
// three still share it after the click, yet no code 0 button goes off; code 7 is lost by the three
// inputs that did not choose it.
TEST(InputExclusivity, DesativadaIsNeverDisabled) {
  TParameterPage page;
  page.Fill(TParamBlock{}); // every input on code 0
  EXPECT_EQ(page.Enables().InputButtons, AllEnabledBut({}));
  page.ClickInputButton(3, 7);
  EXPECT_EQ(page.Enables().InputButtons, AllEnabledBut({{0, 7}, {1, 7}, {2, 7}}));
}

// The list is named by its register number and the item by its index in that list, with -1 for no
// selection. The four flags are the expected enables after that one choice.
struct TRuleCase {
  const char *name;
  std::uint16_t list;
  int item;
  bool pressure, temperature, speed, choke;
};

class DependencyRules : public ::testing::TestWithParam<TRuleCase> {};

// Starting from a block where every sensor and output is off, one list choice at a time.
TEST_P(DependencyRules, ListChoiceEnablesItsParameters) {
  const auto &c = GetParam();
  TParamBlock block{};
  // For this register the stored value and the list index are not the same thing: value 1 leaves
  // the speed parameters off, as the Nothing row shows, while choosing list item 1 in the
  // MagneticPickup row turns them on.
  block[ParamIndex(442)] = 1; // "Frequência do gerador"
  TParameterPage page;
  page.Fill(block);
  page.SelectListItem(c.list, c.item);
  const TParameterEnables &e = page.Enables();
  EXPECT_EQ(e.PressureLimits, c.pressure);
  EXPECT_EQ(e.TemperatureLimits, c.temperature);
  EXPECT_EQ(e.SpeedPickup, c.speed);
  EXPECT_EQ(e.ChokeTime, c.choke);
  // Each group flag must also show up in the per-register query: pressure on 419 and 440,
  // temperature on 436 and 437, speed on 420 and 443, choke on 434.
  EXPECT_EQ(e.RegisterEnabled(419), c.pressure);
  EXPECT_EQ(e.RegisterEnabled(440), c.pressure);
  EXPECT_EQ(e.RegisterEnabled(436), c.temperature);
  EXPECT_EQ(e.RegisterEnabled(437), c.temperature);
  EXPECT_TRUE(e.RegisterEnabled(438)); // the temperature alarm delay is never switched off
  EXPECT_EQ(e.RegisterEnabled(420), c.speed);
  EXPECT_EQ(e.RegisterEnabled(443), c.speed);
  EXPECT_EQ(e.RegisterEnabled(434), c.choke);
}

// Each row makes one choice from the same starting block, so no row expects more than one flag.
// The names become part of the test names, where gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, DependencyRules,
    ::testing::Values(TRuleCase{"Nothing", 435, 0, false, false, false, false},
                      TRuleCase{"Pt100", 435, 3, false, true, false, false},
                      TRuleCase{"ThermostatOpen", 435, 1, false, false, false, false},
                      TRuleCase{"Pressure010", 439, 3, true, false, false, false},
                      TRuleCase{"PressureSwitchClosed", 439, 2, false, false, false, false},
                      TRuleCase{"MagneticPickup", 442, 1, false, false, true, false},
                      TRuleCase{"SpeedNoSelection", 442, -1, false, false, false, false},
                      TRuleCase{"ChokeOnOutput1", 432, 1, false, false, false, true},
                      TRuleCase{"ChokeOnOutput2", 433, 1, false, false, false, true},
                      TRuleCase{"OtherOutput", 433, 5, false, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Disabling a parameter must not erase it: 95 and 40 survive the switch away from item 3 and are
// still written by Build. The plain TEST can share the fixture's name because the parameterised
// cases register as Lists/DependencyRules.
TEST(DependencyRules, DisabledValuesAreKeptAndWritten) {
  TParamBlock block{};
  block[ParamIndex(435)] = 3; // "Sensor PT100"
  block[ParamIndex(436)] = 95;
  block[ParamIndex(437)] = 40;
  TParameterPage page;
  page.Fill(block);
  EXPECT_TRUE(page.Enables().TemperatureLimits);
  page.SelectListItem(435, 1); // "Termostato Aberto"
  EXPECT_FALSE(page.Enables().TemperatureLimits);
  EXPECT_EQ(page.Value(436), 95);
  const TParamBlock out = page.Build();
  EXPECT_EQ(out[ParamIndex(436)], 95);
  EXPECT_EQ(out[ParamIndex(437)], 40);
  EXPECT_EQ(out[ParamIndex(435)], 1);
}

// Item 1 on either output list is enough for the choke time. After 432 moves to 4, list 433 still
// holds item 1 and the flag stays; it falls only once 433 moves to 0 too.
TEST(DependencyRules, ChokeStaysWhileTheOtherListHoldsIt) {
  TParameterPage page;
  page.Fill(TParamBlock{});
  page.SelectListItem(432, 1);
  page.SelectListItem(433, 1);
  page.SelectListItem(432, 4);
  EXPECT_TRUE(page.Enables().ChokeTime);
  page.SelectListItem(433, 0);
  EXPECT_FALSE(page.Enables().ChokeTime);
}

} // namespace
} // namespace panel
