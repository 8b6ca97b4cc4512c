// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/axis_range.h"

#include <algorithm>
#include <cmath>

namespace history {

// Chooses the limits of a value axis: FitAxisRange follows the data when they have a real spread,
// and otherwise falls back on UsualRange, whose size also decides how small a spread counts as
// none.
TAxisRange UsualRange(std::string_view unit) {
  if (unit == "V")
    return {0, 300};
  if (unit == "A" || unit == "kW" || unit == "kvar")
    return {0, 100};
  if (unit.empty())
    return {-1, 1};
  if (unit == "Hz")
    return {0, 70};
  if (unit == "bar")
    return {0, 10};
  if (unit == "°C")
    return {0, 120};
  if (unit == "rpm")
    return {0, 2000};
  return {0, 100};
}

TAxisRange FitAxisRange(bool found, double lowest, double highest, std::string_view unit) {
  // NaN has to be caught here: it compares false with everything, so it would pass both `lowest >
  // highest` and the spread test below and end up in the limits.
  if (!found || !std::isfinite(lowest) || !std::isfinite(highest) || lowest > highest)
    return UsualRange(unit);
  const TAxisRange usual = UsualRange(unit);
  const double usualSize = usual.Upper - usual.Lower;
  const double spread = highest - lowest;
  // A spread that is rounding noise beside the values is no spread either.
  if (spread <= usualSize * 1e-6) {
    const double middle = (lowest + highest) / 2;
    // The second term keeps the band open around zero: a constant 230 V gives 207 to 253, a
    // constant 0 V gives -15 to 15.
    const double half = std::max(std::abs(middle) * 0.1, usualSize / 20);
    return {middle - half, middle + half};
  }
  const double pad = spread * 0.08;
  return {lowest - pad, highest + pad};
}

} // namespace history
