// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/csv_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "history/event_kinds.h"
#include "history/local_time.h"
#include "history/trend_channels.h"
#include "recording/minute_aggregator.h"

namespace history {

namespace {

// Turns one unit's recorded span into CSV text. WriteCsv puts out the header, gathers the minute
// means, then streams the samples; the minutes that ended before the first sample are written
// ahead of it. Both sorts of row pass through one TRowWriter, which holds a row back until the
// next one's time tells it which events belong there. Rows and events therefore have to come in
// ascending time, and Finish has to follow the last Add, or the row still held is lost.
struct TRow {
  std::int64_t TimeMs = 0;
  std::array<std::int64_t, kTrendCount> Values{};
};

// Rows are written one behind, so that each takes the events up to the next row's time.
class TRowWriter {
public:
  TRowWriter(std::ostream &out, std::vector<recording::TEventRecord> events,
             const TCsvFormat &format)
      : out_(out), events_(std::move(events)), format_(format) {}

  void Add(const TRow &row) {
    if (pending_)
      Write(*pending_, row.TimeMs);
    pending_ = row;
  }
  std::int64_t Finish() {
    // No row follows, so the last one takes all the events that are left.
    if (pending_)
      Write(*pending_, INT64_MAX);
    pending_.reset();
    return rows_;
  }

private:
  void Write(const TRow &row, std::int64_t nextMs) {
    line_ = IsoLocalTime(row.TimeMs);
    const auto trends = TrendChannels();
    for (std::size_t k = 0; k < kTrendCount; ++k) {
      line_ += format_.Separator;
      std::string number = FormatScaled(row.Values[k], trends[k].Decimals);
      // FormatScaled writes a point whatever the format. The number is not passed through
      // CsvField, so DecimalMark must differ from Separator or one value would split into two
      // fields.
      std::replace(number.begin(), number.end(), '.', format_.DecimalMark);
      line_ += number;
    }
    std::string events;
    // next_ only moves forward, so an event is written once. With rows at 1000 and 2000 ms, an
    // event at 1500 goes to the first and one at 2000 to the second. Only the upper bound is
    // tested, so events earlier than the first row go with it.
    for (; next_ < events_.size() && events_[next_].TimeMs < nextMs; ++next_) {
      const recording::TEventRecord &e = events_[next_];
      if (!events.empty())
        events += "; ";
      events += EventCaption(e).Portuguese(); // the file, as it always was
      if (!e.Text.empty())
        events += ": " + e.Text;
    }
    line_ += format_.Separator;
    line_ += CsvField(events, format_.Separator);
    line_ += "\r\n";
    out_ << line_;
    ++rows_;
  }

  std::ostream &out_;
  std::vector<recording::TEventRecord> events_;
  TCsvFormat format_;
  std::size_t next_ = 0;
  std::optional<TRow> pending_;
  std::string line_;
  std::int64_t rows_ = 0;
};

} // namespace

std::string CsvField(std::string_view text, char separator) {
  // find_first_of takes the set as a C string, hence the closing '\0'.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos)
    return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvHeader(const TCsvFormat &format) {
  std::string header = format.ByteOrderMark ? "\xEF\xBB\xBFHora" : "Hora";
  for (const TTrendChannel &t : TrendChannels()) {
    std::string caption = t.Caption;
    if (*t.Unit)
      caption += std::string(" (") + t.Unit + ")";
    header += format.Separator + CsvField(caption, format.Separator);
  }
  return header + format.Separator + "Eventos\r\n";
}

std::int64_t WriteCsv(recording::THistoryReader &reader, std::uint8_t unit, const TTimeSpan &span,
                      std::ostream &out, const std::atomic<bool> *cancel,
                      const TCsvFormat &format) {
  std::int64_t seen = 0;
  auto checkCancel = [&] {
    // Looks at the flag once in 4096 rows, minutes and samples counted together, to keep the
    // atomic read out of most rows. The exception leaves through the reader's loop, and what was
    // already written stays in `out`.
    if (cancel && (++seen & 0xFFF) == 0 && cancel->load(std::memory_order_relaxed))
      throw ECsvCancelled();
  };
  out << CsvHeader(format);
  TRowWriter writer(out, reader.Events(unit, span.FromMs, span.ToMs), format);
  const auto trends = TrendChannels();

  // Minutes whose samples retention has dropped: only their aggregate is left.
  std::vector<TRow> minutes;
  reader.ForEachAggregate(unit, span.FromMs, span.ToMs, [&](const recording::TAggregate &a) {
    checkCancel();
    TRow &row = minutes.emplace_back();
    row.TimeMs = a.MinuteMs;
    // The mean is in raw register units, and FormatScaled takes whole ones: with one decimal, a
    // mean of 2304.6 becomes 2305 and is written 230.5.
    for (std::size_t k = 0; k < kTrendCount; ++k)
      row.Values[k] = std::llround(a.Values[trends[k].Channel].Mean);
  });
  std::size_t nextMinute = 0;
  auto minutesBefore = [&](std::int64_t timeMs) {
    // A minute has to be over by `timeMs`, so the one that holds the first sample is told by its
    // samples and not by its mean as well.
    for (;
         nextMinute < minutes.size() && minutes[nextMinute].TimeMs + recording::kMinuteMs <= timeMs;
         ++nextMinute)
      writer.Add(minutes[nextMinute]);
  };

  bool anySample = false;
  TRow row;
  reader.ForEachSample(unit, span.FromMs, span.ToMs, [&](const recording::TSample &s) {
    checkCancel();
    if (!anySample) {
      minutesBefore(s.TimeMs);
      anySample = true;
    }
    row.TimeMs = s.TimeMs;
    for (std::size_t k = 0; k < kTrendCount; ++k)
      row.Values[k] = s.Values[trends[k].Channel];
    writer.Add(row);
  });
  // Without samples the loop above never released the minutes; INT64_MAX lets them all out.
  if (!anySample)
    minutesBefore(INT64_MAX);
  return writer.Finish();
}

} // namespace history
