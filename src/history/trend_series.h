// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One unit's readings over a span, column by column, as the window keeps them for panning:
// either the one-second samples or, for long spans, the one-minute aggregates (low and high of
// each minute). Values stay in register units (integers), four bytes each, so that three days of
// samples of every trend channel take about 19 MB.

#include <array>
#include <cstdint>
#include <vector>

#include "history/time_span.h"
#include "history/trend_channels.h"

namespace history {

struct TTrendSeries {
  bool Aggregated = false;
  TTimeSpan Covered;               // what was read: a row outside it is not known
  std::vector<std::int64_t> Times; // ascending; aggregates: the start of the minute
  std::array<std::vector<std::int32_t>, kTrendCount> Lo; // samples: the value
  std::array<std::vector<std::int32_t>, kTrendCount> Hi; // aggregates only

  void Clear();
  std::size_t Size() const { return Times.size(); }
};

} // namespace history
