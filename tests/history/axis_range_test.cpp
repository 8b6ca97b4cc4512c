// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "history/axis_range.h"

using namespace history;

namespace {

struct TAxisCase {
  const char *Name;
  bool Found;
  double Lowest, Highest;
  const char *Unit;
  TAxisRange Expected;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A set stopped: voltage, current and power constant, often 0; a span with no data at all.
const TAxisCase kCases[] = {
    {"ConstantVoltage", true, 220, 220, "V", {198, 242}},
    {"ZeroVoltage", true, 0, 0, "V", {-15, 15}},
    {"ZeroCurrent", true, 0, 0, "A", {-5, 5}},
    {"ConstantPowerFactor", true, 0.95, 0.95, "", {0.85, 1.05}},
    {"ConstantFrequency", true, 60, 60, "Hz", {54, 66}},
    {"NoDataVoltage", false, 0, 0, "V", {0, 300}},
    {"NoDataCurrent", false, 0, 0, "A", {0, 100}},
    {"NoDataTemperature", false, 0, 0, "°C", {0, 120}},
    {"OnlyGaps", true, kNaN, kNaN, "V", {0, 300}},
    {"Spread", true, 100, 200, "V", {92, 208}},
    {"SpreadOfNegativePower", true, -10, 40, "kW", {-14, 44}},
};

class AxisRangeTable : public testing::TestWithParam<TAxisCase> {};

TEST_P(AxisRangeTable, IsSensibleForWhatTheAxisShows) {
  const TAxisCase &c = GetParam();
  const TAxisRange r = FitAxisRange(c.Found, c.Lowest, c.Highest, c.Unit);
  EXPECT_NEAR(r.Lower, c.Expected.Lower, 1e-9);
  EXPECT_NEAR(r.Upper, c.Expected.Upper, 1e-9);
}

// `Name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Series, AxisRangeTable, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
