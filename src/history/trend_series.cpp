// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/trend_series.h"

namespace history {

// Empties the times, both sets of columns and the covered span; Aggregated keeps its value.
void TTrendSeries::Clear() {
  Times.clear();
  for (auto &v : Lo)
    v.clear();
  for (auto &v : Hi)
    v.clear();
  Covered = {};
}

} // namespace history
