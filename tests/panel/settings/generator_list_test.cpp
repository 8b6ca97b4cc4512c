// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "panel/settings/generator_buttons.h"

namespace panel {
namespace {

// Rows count from 1 and their addresses start equal to the row number. Only row 1 starts enabled,
// and its initial name carries six trailing blanks that the comparison includes. Row throws on
// both neighbours of the valid range, 0 and 6.
TEST(GeneratorList, StartsAsTheDialogIsCreated) {
  const TGeneratorList list;
  EXPECT_EQ(list.Row(1), (TGeneratorRow{true, "Gerador 01      ", 1}));
  EXPECT_EQ(list.Row(5), (TGeneratorRow{false, "Gerador 05", 5}));
  EXPECT_THROW(list.Row(0), std::out_of_range);
  EXPECT_THROW(list.Row(6), std::out_of_range);
}

TEST(GeneratorList, FieldsFollowTheCheckBoxExceptRow1) {
  TGeneratorList list;
  list.Row(1).Enabled = false;
  EXPECT_TRUE(list.FieldsEnabled(1)); // row 1's check box has no enabling step
  EXPECT_FALSE(list.FieldsEnabled(2));
  list.Row(2).Enabled = true;
  EXPECT_TRUE(list.FieldsEnabled(2));
  EXPECT_FALSE(TGeneratorList::CheckBoxEditable(1));
  EXPECT_TRUE(TGeneratorList::CheckBoxEditable(2));
}

// Both ends of the range, 1 and 247, are accepted. A refused address returns false and leaves the
// row alone, so 247 is still there after 248 and 0 were tried.
TEST(GeneratorList, AddressesStayModbusServerAddresses) {
  TGeneratorList list;
  EXPECT_TRUE(list.SetAddress(2, 247));
  EXPECT_FALSE(list.SetAddress(2, 248));
  EXPECT_FALSE(list.SetAddress(2, 0));
  EXPECT_EQ(list.Row(2).Address, 247);
  EXPECT_TRUE(list.SetAddress(2, 1));
  EXPECT_EQ(list.Row(2).Address, 1);
}

struct TLayoutCase {
  // Both arrays are zero-based while rows count from 1, so entry n - 1 belongs to row n.
  const char *name;
  std::array<bool, 5> enabled;
  std::array<int, 5> left; // -1: hidden
};

class GeneratorButtons : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(GeneratorButtons, EnabledRowsPackToTheLeftInRowOrder) {
  TGeneratorList list;
  for (int n = 1; n <= 5; ++n) {
    list.Row(n).Enabled = GetParam().enabled[n - 1];
    // The two trailing blanks are there to show that the caption takes the name unchanged.
    list.Row(n).Name = "G" + std::to_string(n) + "  ";
  }
  const auto buttons = LayoutGeneratorButtons(list);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("button " + std::to_string(n));
    const int left = GetParam().left[n - 1];
    EXPECT_EQ(buttons[n - 1].Visible, left >= 0);
    if (left >= 0) {
      EXPECT_EQ(buttons[n - 1].Left, left);
      EXPECT_EQ(buttons[n - 1].Caption, "G" + std::to_string(n) + "  "); // not trimmed
    }
  }
}

// Visible buttons start at 10 and step by 153, counted over enabled rows only. In Rows135 row 3 is
// the second visible button, so it gets 10 + 153 = 163, and row 5 gets 316. A hidden row leaves no
// gap.
INSTANTIATE_TEST_SUITE_P(
    Rows, GeneratorButtons,
    ::testing::Values(
        TLayoutCase{"Rows135", {true, false, true, false, true}, {10, -1, 163, -1, 316}},
        TLayoutCase{"AllFive", {true, true, true, true, true}, {10, 163, 316, 469, 622}},
        TLayoutCase{"Row1Off", {false, false, true, true, false}, {-1, -1, 10, 163, -1}},
        TLayoutCase{"None", {false, false, false, false, false}, {-1, -1, -1, -1, -1}},
        TLayoutCase{"OnlyRow1", {true, false, false, false, false}, {10, -1, -1, -1, -1}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace panel
