// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the history window shows of one unit, read from the history file on a read-only
// connection of its own (the recorder writes on while it reads). It keeps the readings around
// the visible span so that a pan or a zoom is drawn from memory, and reads again only when the
// view leaves them, a zoom calls for another resolution, or new rows have come (the live view).
//
//   history::THistoryData data(path);
//   data.Prepare(unit, visible, nowMs);
//   history::TPlotPoints p = data.Plot(trend, visible, plotWidthInPixels);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/decimation.h"
#include "history/time_span.h"
#include "history/trend_series.h"
#include "recording/history_reader.h"
#include "recording/records.h"

namespace history {

// Up to this span the samples themselves are read; above it the one-minute aggregates (a month
// of them is 43200 rows, against 2.6 million samples).
inline constexpr std::int64_t kSampleSpanMs = 36 * kHourMs;
// Rows newer than this are not taken as complete: the recorder writes once a second, and the
// minute a unit is in is rewritten with every batch.
inline constexpr std::int64_t kSettleMs = 3000;

enum class TPrepared : std::uint8_t {
  prKept,     // drawn from what was already read
  prAppended, // the newest rows were read and added
  prRead,     // read afresh
};

class THistoryData {
public:
  // Opens the file read-only. Raises recording::ESqliteError when it cannot.
  explicit THistoryData(const std::string &path);

  std::vector<recording::TUnitRecord> Units();
  std::optional<recording::THistoryReader::TExtent> Extent(std::uint8_t unit);
  std::vector<recording::TEventRecord> Events(std::uint8_t unit, const TTimeSpan &span);

  // Makes the kept readings cover `visible` (with a margin either side for panning), at the
  // resolution its length calls for. Raises recording::ESqliteError.
  TPrepared Prepare(std::uint8_t unit, const TTimeSpan &visible, std::int64_t nowMs);
  // The decimated points of `trend` within `visible` for a plot `columns` pixels wide.
  TPlotPoints Plot(std::size_t trend, const TTimeSpan &visible, int columns) const;
  const TTrendSeries &Series() const { return series_; }
  recording::THistoryReader &Reader() { return reader_; }
  // Forget what was read (another unit, or the file changed under us).
  void Forget();

  static bool UsesAggregates(const TTimeSpan &visible) { return visible.Length() > kSampleSpanMs; }

private:
  void Read(std::uint8_t unit, const TTimeSpan &span, bool aggregated);

  recording::THistoryReader reader_;
  TTrendSeries series_;
  int unit_ = -1;
};

} // namespace history
