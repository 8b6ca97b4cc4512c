// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The range of a value axis for what it shows. A quiet stretch (the set stopped: every value
// the same) or a span without data has no spread to scale by; fitted the usual way, its axis
// kept whatever size it had and grew at every redraw.

#include <string_view>

namespace history {

struct TAxisRange {
  double Lower = 0.0;
  double Upper = 1.0;
  bool operator==(const TAxisRange &) const = default;
};

// The usual scale of an axis of `unit` ("V", "A", "kW", "kvar", "" for the power factor, "Hz",
// "bar", "°C", "rpm"), for an axis with nothing to show.
TAxisRange UsualRange(std::string_view unit);

// The range for values from `lowest` to `highest` (found: there is at least one): the values
// with 8 % of their spread around them; a constant series gets a band around its value (10 %
// of it, and never less than a twentieth of the usual scale); none, the usual scale.
TAxisRange FitAxisRange(bool found, double lowest, double highest, std::string_view unit);

} // namespace history
