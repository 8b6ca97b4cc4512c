// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/needles.h"

#include <gtest/gtest.h>

#include <functional>

namespace panel {
namespace {

// Drives the needles tick by tick from a register image and checks where they stand. Each Tick
// reads the registers, zeroes an over-range pressure or temperature in the image itself, and moves
// the needles a limited step towards their targets. The cases fix the pace: 5 units a tick for g1
// and temp, 20 for the power and current needles, 0.2 bar for pressure. SlewNeedle and Magnitude
// are also tested alone at the 16-bit limits.
struct RunCase {
  const char *Name;
  unsigned Reg;
  std::uint16_t Value;
  // A pointer to member lets one test body read whichever needle the case names.
  std::int16_t TNeedles::*Needle;
  int Ticks;           // ticks until the needle first shows the target
  std::int16_t Target; // in register units
};

class NeedleRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(NeedleRunTest, ReachesTargetAfterExactTicksAndStays) {
  const RunCase &c = GetParam();
  TControllerState state;
  state.Regs[c.Reg] = c.Value;
  TNeedles needles;

  // Runs one tick fewer than the case allows, so a needle that moves too fast fails here. For 230
  // at 5 a tick, 45 ticks reach 225 and the 46th lands.
  for (int i = 1; i < c.Ticks; ++i) {
    needles.Tick(state);
    ASSERT_NE(needles.*c.Needle, c.Target) << "reached early at tick " << i;
  }
  needles.Tick(state);
  EXPECT_EQ(needles.*c.Needle, c.Target);
  // Further ticks must not push the needle past its target or make it swing around it.
  for (int i = 0; i < 5; ++i)
    needles.Tick(state);
  EXPECT_EQ(needles.*c.Needle, c.Target);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NeedleRunTest,
    ::testing::Values(RunCase{"Voltmeter230V", 14, 230, &TNeedles::g1, 46, 230},
                      RunCase{"ActivePower1234", 33, 1234, &TNeedles::Pativa, 62, 1234},
                      RunCase{"ActivePowerMinus1234", 33, 0xFB2E, &TNeedles::Pativa, 62, 1234},
                      RunCase{"ActivePowerMinus100", 33, 0xFF9C, &TNeedles::Pativa, 5, 100},
                      RunCase{"ReactivePowerMinus50", 34, 0xFFCE, &TNeedles::Preativa, 3, 50},
                      RunCase{"Current1", 18, 101, &TNeedles::aa1, 6, 101},
                      RunCase{"Current2", 19, 40, &TNeedles::aa2, 2, 40},
                      RunCase{"Current3", 20, 600, &TNeedles::aa3, 30, 600},
                      RunCase{"Temperature250", 39, 250, &TNeedles::temp, 50, 250}),
    [](const auto &info) { return std::string(info.param.Name); });

// The needle counts tenths of a kilowatt, so a step of 20 shows as 2.0. After 61 ticks it stands
// at 1220, and the 62nd covers the last 14.
TEST(Needles, PowerMeterShowsTenthsAsKilowatts) {
  TControllerState state;
  state.Regs[33] = 1234;
  TNeedles needles;
  needles.Tick(state);
  EXPECT_DOUBLE_EQ(needles.PativaShown(), 2.0);
  needles.Tick(state);
  EXPECT_DOUBLE_EQ(needles.PativaShown(), 4.0);
  for (int i = 2; i < 62; ++i)
    needles.Tick(state);
  EXPECT_DOUBLE_EQ(needles.PativaShown(), 123.4);
}

// The needle climbs 5, 10, 12, then returns at the same pace, 7, 2, 0, instead of dropping to zero
// at once.
TEST(Needles, NeedlesFallBackWhenTheImageIsCleared) {
  TControllerState state;
  state.Regs[14] = 12;
  TNeedles needles;
  for (int i = 0; i < 3; ++i)
    needles.Tick(state);
  ASSERT_EQ(needles.g1, 12);
  ClearImage(state);
  needles.Tick(state);
  EXPECT_EQ(needles.g1, 7);
  needles.Tick(state);
  EXPECT_EQ(needles.g1, 2);
  needles.Tick(state);
  EXPECT_EQ(needles.g1, 0);
}

// The register holds hundredths of a bar, so 350 means 3.5. Seventeen steps of 0.2 give about 3.4,
// and the eighteenth must land on the target itself, since summed floats would rarely equal it
// exactly.
TEST(Needles, PressureSlewsInBarAndLandsExactly) {
  TControllerState state;
  state.Regs[38] = 350;
  TNeedles needles;
  needles.Tick(state);
  EXPECT_FLOAT_EQ(needles.pres, 0.2f);
  for (int i = 1; i < 17; ++i)
    needles.Tick(state);
  EXPECT_LT(needles.pres, 3.5f);
  needles.Tick(state);
  EXPECT_EQ(needles.pres, 3.5f);
}

TEST(Needles, OverRangePressureIsZeroedAndTheNeedleFalls) {
  TControllerState state;
  state.Regs[38] = 40; // 0.4 bar
  TNeedles needles;
  needles.Tick(state);
  needles.Tick(state);
  ASSERT_FLOAT_EQ(needles.pres, 0.4f);

  // One above the limit: the register is cleared and the needle already falls within the same
  // tick, from 0.4 to 0.2.
  state.Regs[38] = 1001;
  needles.Tick(state);
  EXPECT_EQ(state.Regs[38], 0);
  EXPECT_FLOAT_EQ(needles.pres, 0.2f);

  state.Regs[38] = 1000; // at the limit: kept
  needles.Tick(state);
  EXPECT_EQ(state.Regs[38], 1000);
}

// The register must be cleared before the needle moves; otherwise the needle would show 5 after
// this tick. A reading of 250 is still accepted, as the Temperature250 run shows.
TEST(Needles, OverRangeTemperatureIsZeroedWithinOneTick) {
  TControllerState state;
  state.Regs[39] = 251;
  TNeedles needles;
  needles.Tick(state);
  EXPECT_EQ(state.Regs[39], 0);
  EXPECT_EQ(needles.temp, 0);
}

// In the case from -32768 to 32767 the distance is 65535, which does not fit in 16 bits and would
// read as -1, so it has to be worked out in a wider type.
struct SlewCase {
  std::int16_t Target, Shown, Step, Expected;
};

class SlewTest : public ::testing::TestWithParam<SlewCase> {};

TEST_P(SlewTest, OneStep) {
  const SlewCase &c = GetParam();
  EXPECT_EQ(SlewNeedle(c.Target, c.Shown, c.Step), c.Expected);
}

// Near the 16-bit limits the step would wrap past the target and the needle would never
// settle; it must land on the target like anywhere else.
INSTANTIATE_TEST_SUITE_P(Cases, SlewTest,
                         ::testing::Values(SlewCase{230, 0, 5, 5}, SlewCase{230, 228, 5, 230},
                                           SlewCase{230, 230, 5, 230}, SlewCase{0, 3, 5, 0},
                                           SlewCase{-10, 0, 5, -5}, SlewCase{-10, -8, 5, -10},
                                           SlewCase{32767, 32765, 5, 32767},
                                           SlewCase{-32768, -32766, 5, -32768},
                                           SlewCase{32767, -32768, 20, -32748}));

// The positive counterpart of -32768 is 32768, one more than a 16-bit signed value can hold, so
// the result stops at 32767.
TEST(Needles, MagnitudeSaturatesAtTheMostNegativeReading) {
  EXPECT_EQ(Magnitude(-1234), 1234);
  EXPECT_EQ(Magnitude(1234), 1234);
  EXPECT_EQ(Magnitude(-32768), 32767);
}

} // namespace
} // namespace panel
