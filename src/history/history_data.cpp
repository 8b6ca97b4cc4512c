// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_data.h"

#include <algorithm>
#include <cmath>

#include "recording/minute_aggregator.h"

namespace history {

THistoryData::THistoryData(const std::string &path) : reader_(path) {}

std::vector<recording::TUnitRecord> THistoryData::Units() {
  return reader_.Units();
}

std::optional<recording::THistoryReader::TExtent> THistoryData::Extent(std::uint8_t unit) {
  return reader_.Extent(unit);
}

std::vector<recording::TEventRecord> THistoryData::Events(std::uint8_t unit,
                                                          const TTimeSpan &span) {
  return reader_.Events(unit, span.FromMs, span.ToMs);
}

void THistoryData::Forget() {
  series_.Clear();
  unit_ = -1;
}

TPrepared THistoryData::Prepare(std::uint8_t unit, const TTimeSpan &visible, std::int64_t nowMs) {
  const bool aggregated = UsesAggregates(visible);
  // Nothing past this is final yet; for aggregates, the minute in progress is not.
  std::int64_t settled = nowMs - kSettleMs;
  if (aggregated)
    settled = recording::TMinuteAggregator::MinuteOf(settled);
  const bool same =
      unit_ == unit && series_.Aggregated == aggregated && series_.Covered.Length() > 0;
  const TTimeSpan &c = series_.Covered;
  if (same && visible.FromMs >= c.FromMs) {
    if (visible.ToMs <= c.ToMs)
      return TPrepared::prKept;
    // Read up to what is settled: past it there is nothing more to read yet (a view toward the
    // future, or the live view within the same second).
    if (c.ToMs >= settled)
      return TPrepared::prKept;
    // The view still overlaps what was read: only the newer rows are missing (the live view, a
    // pan toward now). Read them alone.
    if (visible.FromMs <= c.ToMs) {
      const std::int64_t margin = aggregated ? visible.Length() : visible.Length() / 2;
      Read(unit, {c.ToMs, std::min(visible.ToMs + margin, settled)}, aggregated);
      return TPrepared::prAppended;
    }
  }
  // Half a width either side for samples (memory), a whole width for aggregates.
  const std::int64_t margin = aggregated ? visible.Length() : visible.Length() / 2;
  TTimeSpan span{visible.FromMs - margin, std::min(visible.ToMs + margin, settled)};
  if (span.ToMs <= span.FromMs)
    span.ToMs = span.FromMs + 1;
  series_.Clear();
  series_.Aggregated = aggregated;
  unit_ = unit;
  series_.Covered = {span.FromMs, span.FromMs};
  Read(unit, span, aggregated);
  return TPrepared::prRead;
}

void THistoryData::Read(std::uint8_t unit, const TTimeSpan &span, bool aggregated) {
  const auto trends = TrendChannels();
  if (aggregated) {
    reader_.ForEachAggregate(unit, span.FromMs, span.ToMs, [&](const recording::TAggregate &a) {
      series_.Times.push_back(a.MinuteMs);
      for (std::size_t k = 0; k < kTrendCount; ++k) {
        const recording::TMinMeanMax &v = a.Values[trends[k].Channel];
        series_.Lo[k].push_back(static_cast<std::int32_t>(std::floor(v.Min)));
        series_.Hi[k].push_back(static_cast<std::int32_t>(std::ceil(v.Max)));
      }
    });
  } else {
    reader_.ForEachSample(unit, span.FromMs, span.ToMs, [&](const recording::TSample &s) {
      series_.Times.push_back(s.TimeMs);
      for (std::size_t k = 0; k < kTrendCount; ++k)
        series_.Lo[k].push_back(static_cast<std::int32_t>(s.Values[trends[k].Channel]));
    });
  }
  series_.Covered.ToMs = span.ToMs;
}

TPlotPoints THistoryData::Plot(std::size_t trend, const TTimeSpan &visible, int columns) const {
  return DecimateMinMax(series_, trend, visible, columns);
}

} // namespace history
