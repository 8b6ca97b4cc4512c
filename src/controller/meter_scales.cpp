// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/meter_scales.h"

#include <algorithm>

namespace panel {

namespace {
// Holds the table of full-scale menu items and applies a chosen one to the meter scales. The two
// finders return a copy of a table entry, by group and full scale or by item name.
// ApplyFullScaleChoice writes such an entry to the leading meter of its group, and relogios
// carries the ammeter and power settings on to the companion meters.
constexpr auto V = TMeterGroup::mgVoltmeter;
constexpr auto A = TMeterGroup::mgAmmeters;
constexpr auto P = TMeterGroup::mgPowerMeters;
} // namespace

// Each non-zero step count divides its full scale evenly: 400 A in 8 steps puts 50 A between
// labels. Names are matched exactly, and the 300 kW item is N3001, without "kW".
const std::array<TFullScaleChoice, 21> kFullScaleChoices{{
    {"N300V1", "300 V", V, 300, 0},      {"N600V1", "600 V", V, 600, 0},
    {"N50A1", "50 A", A, 50, 5},         {"N100A1", "100 A", A, 100, 5},
    {"N200A1", "200 A", A, 200, 5},      {"N300A1", "300 A", A, 300, 6},
    {"N400A1", "400 A", A, 400, 8},      {"N500A1", "500 A", A, 500, 5},
    {"N600A1", "600 A", A, 600, 6},      {"N800A1", "800 A", A, 800, 8},
    {"N1000A1", "1000 A", A, 1000, 5},   {"N1200A1", "1200 A", A, 1200, 6},
    {"N1500A1", "1500 A", A, 1500, 5},   {"N2000A1", "2000 A", A, 2000, 5},
    {"N2500A1", "2500 A", A, 2500, 5},   {"N50kW1", "50 kW", P, 50, 5},
    {"N100kW1", "100 kW", P, 100, 5},    {"N200kW1", "200 kW", P, 200, 5},
    {"N3001", "300 kW", P, 300, 6},      {"N500kW1", "500 kW", P, 500, 5},
    {"N1000kW1", "1000 kW", P, 1000, 5},
}};

void relogios(TMeterScales &scales) {
  for (TMeterScale *companion : {&scales.aa2, &scales.aa3}) {
    companion->FullScale = scales.aa1.FullScale;
    companion->Steps = scales.aa1.Steps;
  }
  scales.Preativa.FullScale = scales.Pativa.FullScale;
  scales.Preativa.Steps = scales.Pativa.Steps;
}

void ApplyFullScaleChoice(TMeterScales &scales, const TFullScaleChoice &choice) {
  switch (choice.Group) {
  case TMeterGroup::mgVoltmeter:
    // Steps is left alone because the voltmeter entries carry 0, which would wipe out the labelled
    // divisions.
    scales.g1.FullScale = choice.FullScale;
    break;
  case TMeterGroup::mgAmmeters:
    scales.aa1.FullScale = choice.FullScale;
    scales.aa1.Steps = choice.Steps;
    // This also recopies the power pair, which changes nothing while Preativa already matches
    // Pativa.
    relogios(scales);
    break;
  case TMeterGroup::mgPowerMeters:
    scales.Pativa.FullScale = choice.FullScale;
    scales.Pativa.Steps = choice.Steps;
    relogios(scales);
    break;
  }
}

std::optional<TFullScaleChoice> FindFullScaleChoice(TMeterGroup group, int fullScale) {
  // Full scale alone is ambiguous: 300 occurs as volts, amperes and kilowatts.
  const auto it = std::find_if(
      kFullScaleChoices.begin(), kFullScaleChoices.end(),
      [&](const TFullScaleChoice &c) { return c.Group == group && c.FullScale == fullScale; });
  if (it == kFullScaleChoices.end())
    return std::nullopt;
  return *it;
}

std::optional<TFullScaleChoice> FindFullScaleItem(std::string_view item) {
  const auto it = std::find_if(kFullScaleChoices.begin(), kFullScaleChoices.end(),
                               [&](const TFullScaleChoice &c) { return c.Item == item; });
  if (it == kFullScaleChoices.end())
    return std::nullopt;
  return *it;
}

} // namespace panel
