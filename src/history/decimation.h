// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Min/max decimation: a span with more points than the plot has pixel columns is drawn as the
// lowest and highest value of each column, in the order they occurred, so a one-sample spike in a
// month is still drawn while the plot gets at most two points a column. A gap in the recording
// (the unit lost, the program closed) is a NaN point, where the plot breaks the line.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "history/trend_series.h"

namespace history {

struct TPlotPoints {
  std::vector<double> Keys;   // Unix seconds, as the date-time axis counts
  std::vector<double> Values; // the quantity (register value scaled), NaN at a gap
  std::size_t Size() const { return Keys.size(); }
};

// A longer silence than this between two rows is a gap (samples; aggregates use kAggregateGapMs).
inline constexpr std::int64_t kSampleGapMs = 15000;
inline constexpr std::int64_t kAggregateGapMs = 150000;

// Returns the points of `trend` within `visible`, at most 2 x `columns` of them plus one per gap.
TPlotPoints DecimateMinMax(const TTrendSeries &series, std::size_t trend, const TTimeSpan &visible,
                           int columns);

} // namespace history
