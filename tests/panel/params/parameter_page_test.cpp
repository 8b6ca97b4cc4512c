// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_page.h"

#include <gtest/gtest.h>

#include "panel/params/hundredths.h"

namespace panel {
namespace {

// A block every control can show as it is: reading and writing it back must give it again.
TParamBlock ShowableBlock() {
  // The loop gives each register a different value, so two registers exchanged by Fill or Build
  // would show up. The lines after it replace the values that a control could not hold, or set one
  // at its limit.
  TParamBlock b{};
  for (std::size_t i = 0; i < kParamCount; ++i)
    b[i] = static_cast<std::uint16_t>(10 + i); // at most 56: fits every integer editor
  b[ParamIndex(401)] = 2500;
  b[ParamIndex(425)] = 120;
  b[ParamIndex(444)] = 15000;
  b[ParamIndex(445)] = 220;
  b[ParamIndex(419)] = 213;
  // The largest 16-bit value, shown as 655.35, the top of a decimal editor.
  b[ParamIndex(440)] = 65535;
  b[ParamIndex(424)] = 1;
  b[ParamIndex(426)] = 2;
  b[ParamIndex(428)] = 0;
  // An input group holds codes 0 to 7, so the loop's value would not fit; 7 is the highest.
  b[ParamIndex(430)] = 7;
  // The last item of the output function list; 18 has none.
  b[ParamIndex(432)] = 17;
  b[ParamIndex(433)] = 0;
  b[ParamIndex(435)] = 3;
  b[ParamIndex(439)] = 2;
  b[ParamIndex(442)] = 2;
  b[ParamIndex(446)] = 1;
  return b;
}

TEST(ParameterTable, CoversRegisters401To447InOrder) {
  // The table is indexed by register minus 401, so a row out of place would give a register
  // another one's limits.
  for (std::size_t i = 0; i < kParamCount; ++i)
    EXPECT_EQ(kParamRegisters[i].Register, 401 + i);
  EXPECT_EQ(ParamRegister(431).Max, 2500); // the fourth input's delay is not limited to 120
  EXPECT_EQ(kOutputFunctionItems[3], "Grupo em \"Manual\"");
  EXPECT_EQ(kOutputFunctionItems[4], "Grupo em \"Automático\"");
  // 400 and 448 lie just outside the table on either side, and must throw rather than index past
  // its ends.
  EXPECT_THROW(ParamRegister(400), std::out_of_range);
  EXPECT_THROW(ParamRegister(448), std::out_of_range);
}

TEST(ParameterPage, ShowableBlockComesBackEqual) {
  TParameterPage page;
  const TParamBlock block = ShowableBlock();
  page.Fill(block);
  EXPECT_EQ(page.Build(), block);
}

struct TRoundTripCase {
  const char *name;
  std::uint16_t reg;
  // What the controller holds in the register before the page is filled.
  std::uint16_t stored;
  // What the page sends for it after Fill and Build with no edit in between; it differs from the
  // stored value where the control cannot show that value.
  std::uint16_t written;
};

class ParameterRoundTrip : public ::testing::TestWithParam<TRoundTripCase> {};

TEST_P(ParameterRoundTrip, WritesBackWhatThePageCouldShow) {
  const auto &c = GetParam();
  TParamBlock block = ShowableBlock();
  block[ParamIndex(c.reg)] = c.stored;
  TParameterPage page;
  page.Fill(block);
  TParamBlock expected = block;
  expected[ParamIndex(c.reg)] = c.written;
  // The whole block is compared, so adjusting one register must leave the other 46 as they were.
  EXPECT_EQ(page.Build(), expected);
}

// Numbers above an editor's limit come back as the limit, so 300 in register 425 is written as
// 120. A list with nothing selected writes 65535, which is -1 in sixteen bits, except that the
// speed sensor in 442 writes 0. The check box writes 1 when set and 2 when clear, so a stored 0
// becomes 2. An input code of 8 is ignored, and the 0 written is the state of a new page's group.
INSTANTIATE_TEST_SUITE_P(Exceptions, ParameterRoundTrip,
                         ::testing::Values(TRoundTripCase{"Hundredths213", 419, 213, 213},
                                           TRoundTripCase{"SpeedPickup", 442, 2, 2},
                                           TRoundTripCase{"SpeedFrequency", 442, 1, 1},
                                           TRoundTripCase{"SpeedZeroEmptyList", 442, 0, 0},
                                           TRoundTripCase{"SpeedThreeEmptyList", 442, 3, 0},
                                           TRoundTripCase{"CheckBoxZeroClear", 446, 0, 2},
                                           TRoundTripCase{"CheckBoxTwoClear", 446, 2, 2},
                                           TRoundTripCase{"Delay1Limited", 425, 300, 120},
                                           TRoundTripCase{"Delay3Limited", 429, 121, 120},
                                           TRoundTripCase{"Delay4Kept", 431, 300, 300},
                                           TRoundTripCase{"Delay4Limited", 431, 2501, 2500},
                                           TRoundTripCase{"PrimaryLimited", 444, 20000, 15000},
                                           TRoundTripCase{"SecondaryLimited", 445, 221, 220},
                                           TRoundTripCase{"OutputNoItem", 432, 18, 65535},
                                           TRoundTripCase{"TemperatureNoItem", 435, 4, 65535},
                                           TRoundTripCase{"InputCodeTooLargeKeepsGroup", 424, 8,
                                                          0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ParameterPage, ShowsValuesAsTheEditorsDo) {
  TParamBlock block = ShowableBlock();
  block[ParamIndex(419)] = 213;
  block[ParamIndex(425)] = 300;
  block[ParamIndex(442)] = 2;
  block[ParamIndex(446)] = 0;
  TParameterPage page;
  page.Fill(block);
  EXPECT_EQ(FormatHundredths(page.Decimal(419), ','), "2,13");
  EXPECT_EQ(page.Value(425), 120);
  EXPECT_EQ(kSpeedSensorItems[static_cast<std::size_t>(page.ListIndex(442))], "Pickup magnético");
  EXPECT_FALSE(page.MaintenanceWarning());

  // Filling the same page again must clear the earlier selection, unlike an input group, which
  // keeps its code when the new one is too large.
  block[ParamIndex(442)] = 0;
  page.Fill(block);
  EXPECT_EQ(page.ListIndex(442), -1);
}

// The second Fill brings 9, above the highest code 7, so the 5 from the first Fill remains. What
// is shown for such a code therefore depends on what the page held before.
TEST(ParameterPage, LargeInputCodeLeavesTheGroupAsItWas) {
  TParameterPage page;
  TParamBlock block{};
  block[ParamIndex(424)] = 5;
  page.Fill(block);
  block[ParamIndex(424)] = 9;
  page.Fill(block);
  EXPECT_EQ(page.InputCode(0), 5);
}

TEST(ParameterPage, EditorsBoundWhatIsSetAndKeepTheValueForARefusedText) {
  TParameterPage page;
  EXPECT_TRUE(page.SetValueText(401, "230").Accepted());
  EXPECT_EQ(page.Value(401), 230);
  // Typed text is refused whole and never limited: "3000" leaves 230 in place, while SetValue with
  // 3000 below stores the maximum, 2500.
  for (const char *refused : {"abc", "3000", "-5", "", "2.3"}) {
    EXPECT_FALSE(page.SetValueText(401, refused).Accepted()) << refused;
    EXPECT_EQ(page.Value(401), 230) << refused;
  }
  page.SetValue(401, 3000);
  EXPECT_EQ(page.Value(401), 2500);
  // A register must be used through the kind of control it has: 419 is a decimal and 401 a whole
  // number, so each call of the wrong kind throws.
  EXPECT_THROW(page.SetValueText(419, "1"), std::invalid_argument);
  page.SetDecimal(440, 700.0);
  EXPECT_DOUBLE_EQ(page.Decimal(440), 655.35);
  page.SetDecimal(440, -1.0);
  EXPECT_DOUBLE_EQ(page.Decimal(440), 0.0);
  EXPECT_THROW(page.SetValue(419, 1), std::invalid_argument);
  EXPECT_THROW(page.SetDecimal(401, 1.0), std::invalid_argument);
  EXPECT_THROW(page.SelectListItem(401, 1), std::invalid_argument);
  // Groups run from 0 to 3 and buttons from 0 to 7, so both calls go one past the end.
  EXPECT_THROW(page.ClickInputButton(4, 1), std::out_of_range);
  EXPECT_THROW(page.ClickInputButton(0, 8), std::out_of_range);
}

// Vectors worked by hand in single precision: 1.015f = 1.01499998569..., times 100 rounds to
// exactly 101.5 in single precision, and ties go to even.
struct THundredthsCase {
  double editor;
  std::uint16_t reg;
};

class Hundredths : public ::testing::TestWithParam<THundredthsCase> {};

TEST_P(Hundredths, RoundsThroughSinglePrecisionTiesToEven) {
  EXPECT_EQ(HundredthsToRegister(GetParam().editor), GetParam().reg);
}

// 0.125 gives 12.5 and goes to the even 12, while 0.375 gives 37.5 and goes to 38. For 1.015,
// double precision would stay just below 101.5 and give 101 instead of 102. Values outside the
// register's range stop at 0 or 65535 and do not wrap.
INSTANTIATE_TEST_SUITE_P(Vectors, Hundredths,
                         ::testing::Values(THundredthsCase{2.13, 213}, THundredthsCase{0.125, 12},
                                           THundredthsCase{0.375, 38}, THundredthsCase{1.015, 102},
                                           THundredthsCase{0.0, 0}, THundredthsCase{655.35, 65535},
                                           THundredthsCase{700.0, 65535},
                                           THundredthsCase{-0.5, 0}));

TEST(HundredthsFormat, UsesTheGivenSeparator) {
  EXPECT_EQ(FormatHundredths(HundredthsFromRegister(213), ','), "2,13");
  // Hundredths below ten need the leading zero: 5 is "0,05", not "0,5".
  EXPECT_EQ(FormatHundredths(HundredthsFromRegister(5), ','), "0,05");
  EXPECT_EQ(FormatHundredths(HundredthsFromRegister(65535), '.'), "655.35");
}

} // namespace
} // namespace panel
