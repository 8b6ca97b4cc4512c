// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/meter_geometry.h"

#include <cmath>

namespace widgets::meter {

double needleAngle(double value, double fullScale) {
  if (!(fullScale > 0.0) || !(value > 0.0)) // also catches NaN
    return 180.0;
  const double angle = 180.0 * (1.0 - value / fullScale);
  return angle < -kOverTravelDegrees ? -kOverTravelDegrees : angle;
}

bool overflows(double value, double fullScale) {
  return value > fullScale;
}

std::vector<Tick> scaleTicks(double fullScale, int steps, int subSteps) {
  std::vector<Tick> ticks;
  if (!(fullScale > 0.0))
    return ticks;
  steps = steps < 1 ? 1 : steps;
  subSteps = subSteps < 1 ? 1 : subSteps;
  const int parts = steps * subSteps;
  ticks.reserve(static_cast<std::size_t>(parts) + 1);
  for (int i = 0; i <= parts; ++i) {
    // Computed from the index, not accumulated, so the last mark lands exactly on full scale.
    const double value = fullScale * i / parts;
    ticks.push_back({value, needleAngle(value, fullScale), i % subSteps == 0});
  }
  return ticks;
}

std::string tickLabel(double value) {
  const long long whole = std::llround(value);
  return std::to_string(whole);
}

} // namespace widgets::meter
