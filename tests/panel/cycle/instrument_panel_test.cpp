// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/instrument_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_fixture.h"

namespace panel::testing {
namespace {

using Calls = std::vector<std::string>;

// Needles move in steps, so it takes repeated ticks to bring g1 to 230; each tick also redraws,
// hence 46 equal calls. The tick works on the shared controller state, not a copy: the 251 in
// Regs[39] reads back as 0.
TEST_F(PanelFixture, NeedleTickFollowsTheStateAndShowsTheNeedles) {
  panel.Cycle.State().Regs[14] = 230;
  panel.Cycle.State().Regs[39] = 251;
  for (int i = 0; i < 46; ++i)
    panel.Instruments.NeedleTick();
  EXPECT_EQ(host.Calls, Calls(46, "needles"));
  EXPECT_EQ(host.LastNeedles.g1, 230);
  EXPECT_EQ(panel.Cycle.State().Regs[39], 0); // the LCD page shows 0 as well
}

// Two ticks bring aa1 to 40. Going offline does not drop it at once: the next tick takes it down
// to 20.
TEST_F(PanelFixture, NeedlesSweepDownAfterGoingOffline) {
  GoOnline();
  panel.Cycle.State().Regs[18] = 40;
  panel.Instruments.NeedleTick();
  panel.Instruments.NeedleTick();
  ASSERT_EQ(panel.Instruments.Needles().aa1, 40);
  host.Flip(false);
  panel.Instruments.NeedleTick();
  EXPECT_EQ(panel.Instruments.Needles().aa1, 20);
}

TEST_F(PanelFixture, FullScaleChoiceAppliesAndShowsTheScales) {
  EXPECT_TRUE(panel.Instruments.ChooseItem("N400A1"));
  EXPECT_EQ(host.Calls, (Calls{"scales"}));
  EXPECT_EQ(host.LastScales.aa3, (TMeterScale{400, 8, 5}));
  EXPECT_TRUE(panel.Instruments.ChooseItem("N3001"));
  EXPECT_EQ(panel.Instruments.Scales().Preativa, (TMeterScale{300, 6, 5}));

  // An unknown item returns false and redraws nothing, so the count stays at the two accepted
  // choices.
  EXPECT_FALSE(panel.Instruments.ChooseItem("N700A1"));
  EXPECT_EQ(host.Calls.size(), 2u);
}

} // namespace
} // namespace panel::testing
