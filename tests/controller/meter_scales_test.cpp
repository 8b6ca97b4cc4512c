// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/meter_scales.h"

#include <gtest/gtest.h>

#include <string>

namespace panel {
namespace {

// Checks how the meter scales start, how a menu choice rewrites them, and how relogios brings
// companion meters into line. A choice is looked up by its item name, applied to a TMeterScales,
// and the whole struct is compared, so a write to a meter of another group fails as surely as a
// missing one. The same choice is then found again from its group and number. Scale triples read
// full scale, steps, sub-steps.
TEST(MeterScales, ScalesAtWindowCreation) {
  const TMeterScales s;
  EXPECT_EQ(s.g1, (TMeterScale{600, 6, 5}));
  EXPECT_EQ(s.Pativa, (TMeterScale{200, 5, 5}));
  EXPECT_EQ(s.Preativa, (TMeterScale{200, 5, 5}));
  EXPECT_EQ(s.temp, (TMeterScale{125, 5, 5}));
  EXPECT_EQ(s.pres, (TMeterScale{12, 4, 6}));
  for (const TMeterScale *a : {&s.aa1, &s.aa2, &s.aa3})
    EXPECT_EQ(*a, (TMeterScale{600, 6, 5}));
}

// One menu item and the result it must have. Steps matters only for ammeters and power meters,
// since the voltmeter branch of the test never reads it.
struct ChoiceCase {
  const char *Item;
  const char *Caption;
  TMeterGroup Group;
  int FullScale;
  int Steps; // 0: steps unchanged
};

class FullScaleChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FullScaleChoiceTest, SetsItsGroupOnly) {
  const ChoiceCase &c = GetParam();
  const auto choice = FindFullScaleItem(c.Item);
  // Stops here when the item is unknown, because the lines below dereference the optional.
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->Caption, c.Caption);

  // Start from scales unlike any choice, so every copy and every untouched field shows.
  TMeterScales s;
  s.g1 = {999, 7, 3};
  s.aa1 = s.aa2 = s.aa3 = {999, 7, 3};
  s.Pativa = s.Preativa = {999, 7, 3};
  // The copy is taken before the choice is applied, so whatever the switch leaves alone must come
  // back as it was. For N300A1 the three ammeters become {300, 6, 3}, while g1 and both power
  // meters stay {999, 7, 3}.
  TMeterScales expected = s;
  switch (c.Group) {
  case TMeterGroup::mgVoltmeter:
    // A voltmeter choice replaces the full scale alone: N300V1 turns {999, 7, 3} into {300, 7, 3}.
    expected.g1.FullScale = c.FullScale;
    break;
  case TMeterGroup::mgAmmeters:
    for (TMeterScale *a : {&expected.aa1, &expected.aa2, &expected.aa3})
      *a = {static_cast<double>(c.FullScale), c.Steps, 3};
    break;
  case TMeterGroup::mgPowerMeters:
    for (TMeterScale *p : {&expected.Pativa, &expected.Preativa})
      *p = {static_cast<double>(c.FullScale), c.Steps, 3};
    break;
  }

  ApplyFullScaleChoice(s, *choice);

  EXPECT_EQ(s, expected);
  // The group has to go with the number, because numbers repeat between groups: 300 is a choice
  // for volts, amperes and kilowatts.
  const auto byNumber = FindFullScaleChoice(c.Group, c.FullScale);
  ASSERT_TRUE(byNumber.has_value());
  EXPECT_EQ(byNumber->Item, c.Item);
}

using G = TMeterGroup;
// The item name also becomes the test name, so it must be unique and hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Menu, FullScaleChoiceTest,
    ::testing::Values(ChoiceCase{"N300V1", "300 V", G::mgVoltmeter, 300, 0},
                      ChoiceCase{"N600V1", "600 V", G::mgVoltmeter, 600, 0},
                      ChoiceCase{"N50A1", "50 A", G::mgAmmeters, 50, 5},
                      ChoiceCase{"N100A1", "100 A", G::mgAmmeters, 100, 5},
                      ChoiceCase{"N200A1", "200 A", G::mgAmmeters, 200, 5},
                      ChoiceCase{"N300A1", "300 A", G::mgAmmeters, 300, 6},
                      ChoiceCase{"N400A1", "400 A", G::mgAmmeters, 400, 8},
                      ChoiceCase{"N500A1", "500 A", G::mgAmmeters, 500, 5},
                      ChoiceCase{"N600A1", "600 A", G::mgAmmeters, 600, 6},
                      ChoiceCase{"N800A1", "800 A", G::mgAmmeters, 800, 8},
                      ChoiceCase{"N1000A1", "1000 A", G::mgAmmeters, 1000, 5},
                      ChoiceCase{"N1200A1", "1200 A", G::mgAmmeters, 1200, 6},
                      ChoiceCase{"N1500A1", "1500 A", G::mgAmmeters, 1500, 5},
                      ChoiceCase{"N2000A1", "2000 A", G::mgAmmeters, 2000, 5},
                      ChoiceCase{"N2500A1", "2500 A", G::mgAmmeters, 2500, 5},
                      ChoiceCase{"N50kW1", "50 kW", G::mgPowerMeters, 50, 5},
                      ChoiceCase{"N100kW1", "100 kW", G::mgPowerMeters, 100, 5},
                      ChoiceCase{"N200kW1", "200 kW", G::mgPowerMeters, 200, 5},
                      ChoiceCase{"N3001", "300 kW", G::mgPowerMeters, 300, 6},
                      ChoiceCase{"N500kW1", "500 kW", G::mgPowerMeters, 500, 5},
                      ChoiceCase{"N1000kW1", "1000 kW", G::mgPowerMeters, 1000, 5}),
    [](const auto &info) { return std::string(info.param.Item); });

// Goes from 600 to 300 and back to 600 on the default scale; the 6 steps must survive both
// changes.
TEST(MeterScales, VoltmeterChoicesKeepItsSteps) {
  TMeterScales s;
  ApplyFullScaleChoice(s, *FindFullScaleItem("N300V1"));
  ApplyFullScaleChoice(s, *FindFullScaleItem("N600V1"));
  EXPECT_EQ(s.g1, (TMeterScale{600, 6, 5}));
}

// Most of these numbers are valid in another group: 400 and 2500 are ammeter choices, and 600
// exists for volts and amperes. A lookup that ignored the group would wrongly find them.
TEST(MeterScales, NumbersWithoutAnItemAreNotFound) {
  EXPECT_FALSE(FindFullScaleChoice(G::mgVoltmeter, 400).has_value());
  EXPECT_FALSE(FindFullScaleChoice(G::mgAmmeters, 0).has_value());
  EXPECT_FALSE(FindFullScaleChoice(G::mgPowerMeters, 600).has_value());
  EXPECT_FALSE(FindFullScaleChoice(G::mgPowerMeters, 2500).has_value());
  EXPECT_FALSE(FindFullScaleItem("N300kW1").has_value()); // the 300 kW item is "N3001"
}

// Full scale and steps pass from aa1 to aa2 and aa3, and from Pativa to Preativa. With 9 sub-steps
// set beforehand, aa2 goes from {600, 6, 9} to {50, 5, 9}.
TEST(MeterScales, RelogiosCopiesToTheCompanions) {
  TMeterScales s;
  s.aa1 = {50, 5, 5};
  s.Pativa = {1000, 5, 5};
  s.aa2.SubSteps = 9; // sub-steps are not copied
  relogios(s);
  EXPECT_EQ(s.aa2, (TMeterScale{50, 5, 9}));
  EXPECT_EQ(s.aa3, (TMeterScale{50, 5, 5}));
  EXPECT_EQ(s.Preativa, (TMeterScale{1000, 5, 5}));
  EXPECT_EQ(s.g1, (TMeterScale{600, 6, 5}));
}

} // namespace
} // namespace panel
