// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/decimation.h"

#include <algorithm>
#include <limits>

namespace history {

namespace {

// Reduces the visible part of a series to points a plot can draw, with a NaN point wherever the
// recording breaks off. DecimateMinMax finds the rows by binary search, so the times must be
// ascending. If they fit the point limit they are copied as they are; otherwise they are gathered
// into equal time columns, each flushed as its lowest and highest value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Extremes of the column being filled, in register units, each with the time it was first reached.
struct TColumn {
  bool Empty = true;
  std::int64_t MinTime = 0, MaxTime = 0;
  std::int32_t Min = 0, Max = 0;
};

} // namespace

TPlotPoints DecimateMinMax(const TTrendSeries &series, std::size_t trend, const TTimeSpan &visible,
                           int columns) {
  TPlotPoints out;
  const auto &times = series.Times;
  const std::size_t begin = static_cast<std::size_t>(
      std::lower_bound(times.begin(), times.end(), visible.FromMs) - times.begin());
  const std::size_t end = static_cast<std::size_t>(
      std::lower_bound(times.begin(), times.end(), visible.ToMs) - times.begin());
  if (begin >= end || trend >= kTrendCount || visible.Length() <= 0)
    return out;
  const int decimals = TrendChannels()[trend].Decimals;
  const auto &lo = series.Lo[trend];
  // Samples have a single value per row, so Lo serves as both bounds.
  const auto &hi = series.Aggregated ? series.Hi[trend] : series.Lo[trend];
  const std::size_t n = end - begin;
  const std::size_t perRow = series.Aggregated ? 2 : 1;
  const std::size_t limit = 2 * static_cast<std::size_t>(std::max(columns, 1));
  // Zero means no decimation. Otherwise the width is rounded up so that the column index stays
  // below `columns`: 1000000 ms over 300 columns gives 3334 ms, and the last index is 299.
  const std::int64_t columnMs =
      n * perRow <= limit ? 0 : (visible.Length() + limit / 2 - 1) / (limit / 2);
  // The threshold grows with the column: 10000 ms columns break the line only after 20000 ms of
  // silence.
  const std::int64_t gapMs =
      std::max(series.Aggregated ? kAggregateGapMs : kSampleGapMs, 2 * columnMs);
  out.Keys.reserve(std::min(n * perRow, limit + 16));
  out.Values.reserve(out.Keys.capacity());
  auto emit = [&](std::int64_t t, double v) {
    out.Keys.push_back(static_cast<double>(t) / 1000.0);
    out.Values.push_back(v);
  };

  if (columnMs == 0) { // few enough: every row as it is
    for (std::size_t i = begin; i < end; ++i) {
      if (i > begin && times[i] - times[i - 1] > gapMs)
        emit((times[i] + times[i - 1]) / 2, kNaN);
      emit(times[i], Scaled(lo[i], decimals));
      // The high is placed half a minute after the low, so both show within their minute.
      if (series.Aggregated && hi[i] != lo[i])
        emit(times[i] + 30000, Scaled(hi[i], decimals));
    }
    return out;
  }

  TColumn column;
  std::int64_t columnIndex = -1;
  auto flush = [&] {
    if (column.Empty)
      return;
    // A lone sample or a constant column needs just one point.
    if (column.MinTime == column.MaxTime && column.Min == column.Max) {
      emit(column.MinTime, Scaled(column.Min, decimals));
    } else if (column.MinTime <= column.MaxTime) {
      emit(column.MinTime, Scaled(column.Min, decimals));
      emit(column.MaxTime, Scaled(column.Max, decimals));
    } else {
      emit(column.MaxTime, Scaled(column.Max, decimals));
      emit(column.MinTime, Scaled(column.Min, decimals));
    }
    column = TColumn{};
  };
  for (std::size_t i = begin; i < end; ++i) {
    const std::int64_t t = times[i];
    const std::int64_t index = (t - visible.FromMs) / columnMs;
    const bool gap = i > begin && t - times[i - 1] > gapMs;
    if (index != columnIndex || gap) {
      // Flushing before the NaN keeps the keys in time order.
      flush();
      if (gap)
        emit((t + times[i - 1]) / 2, kNaN);
      columnIndex = index;
    }
    // The strict comparison keeps the first occurrence of an extreme.
    if (column.Empty || lo[i] < column.Min) {
      column.Min = lo[i];
      column.MinTime = t;
    }
    if (column.Empty || hi[i] > column.Max) {
      column.Max = hi[i];
      column.MaxTime = t;
    }
    column.Empty = false;
  }
  flush();
  return out;
}

} // namespace history
