// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/history_reader.h"

#include <algorithm>

#include "recording/minute_aggregator.h"
#include "recording/sample_block.h"
#include "recording/sample_rows.h"
#include "recording/sqlite_db.h"

namespace recording {

// Reads recorded history from an SQLite file opened read-only, with a fresh statement for each
// query. Samples are stored in blocks, which ScanSamples decodes, orders and trims one minute at a
// time; Samples keeps the result, while ForEachSample passes the rows on and forgets them. The
// remaining queries turn rows straight into records. Spans of samples, events, health rows and
// snapshots include fromMs and exclude toMs.
THistoryReader::THistoryReader(const std::string &path)
    : db_(std::make_unique<TDatabase>(path, TDatabase::TMode::dmReadOnly)) {
  // Set before the first query, which may already meet a lock held by the writer.
  db_->SetBusyTimeout(1000);
  // Fails here, not at the first read, when the file is no database.
  db_->QueryInt("PRAGMA user_version");
}

// Defined here because unique_ptr needs the complete TDatabase to delete it.
THistoryReader::~THistoryReader() = default;

int THistoryReader::SchemaVersion() {
  return static_cast<int>(db_->QueryInt("PRAGMA user_version").value_or(0));
}

std::vector<TUnitRecord> THistoryReader::Units() {
  std::vector<TUnitRecord> units;
  // A unit that never answered (an address tried once, a row of the list typed by mistake) has
  // a name row at most, and is no generator to look back on.
  TStatement s(*db_, "SELECT unit, name FROM units u WHERE"
                     " EXISTS (SELECT 1 FROM samples s WHERE s.unit = u.unit)"
                     " OR EXISTS (SELECT 1 FROM aggregates a WHERE a.unit = u.unit)"
                     " OR EXISTS (SELECT 1 FROM parameter_snapshots p WHERE p.unit = u.unit)"
                     " ORDER BY unit");
  while (s.Step())
    units.push_back({static_cast<std::uint8_t>(s.Int(0)), s.Text(1)});
  return units;
}

// Appends to `out` and calls `minuteDone`, if given, after each minute that had a block, even when
// trimming left it without samples. The callback may empty `out`. Blocks of one minute must arrive
// next to each other, as a change of minute is what closes the one before.
void THistoryReader::ScanSamples(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs,
                                 std::vector<TSample> &out,
                                 const std::function<void()> &minuteDone) {
  TStatement s(*db_, SampleBlockSelectSql());
  // The lower bound is rounded down to its minute, because a block that starts before fromMs can
  // hold samples from within the span. finish() drops the surplus.
  s.Bind(1, std::int64_t{unit}).Bind(2, TMinuteAggregator::MinuteOf(fromMs)).Bind(3, toMs);
  // An index and not an iterator: decoding appends to `out` and may move its storage.
  std::size_t start = out.size(); // the current minute's first sample in `out`
  std::int64_t minute = 0;
  int blocks = 0;
  const auto finish = [&] {
    const auto first = out.begin() + static_cast<std::ptrdiff_t>(start);
    // A lone block is taken as it was written; only several blocks in one minute can overlap and
    // need sorting and merging.
    if (blocks > 1) {
      std::stable_sort(first, out.end(),
                       [](const TSample &a, const TSample &b) { return a.TimeMs < b.TimeMs; });
      // The later of two of the same time stays, as a row written again would replace it.
      auto kept = first;
      // Keeps a sample only when the next one has another time: of 10, 20, 20, 30 the second 20
      // stays. The stable sort left equal times in the order their blocks were read, so that is
      // the later one. The end is tested first, as there is no next sample to look at there.
      for (auto it = first; it != out.end(); ++it)
        if (std::next(it) == out.end() || std::next(it)->TimeMs != it->TimeMs)
          *kept++ = *it;
      out.erase(kept, out.end());
    }
    // Only the first and the last minute reach past the span.
    out.erase(
        std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                       [&](const TSample &x) { return x.TimeMs < fromMs || x.TimeMs >= toMs; }),
        out.end());
    if (minuteDone)
      minuteDone();
    // Read after the callback, which may have cleared `out`: it is then 0 for ForEachSample, and
    // the end of the collected samples for Samples.
    start = out.size();
    blocks = 0;
  };
  while (s.Step()) {
    const std::int64_t t0 = s.Int(0);
    // The count guards the first block, when `minute` does not hold a real minute yet.
    if (blocks > 0 && TMinuteAggregator::MinuteOf(t0) != minute)
      finish();
    minute = TMinuteAggregator::MinuteOf(t0);
    ++blocks;
    // A damaged block gives what it holds whole; the rest of the history still reads.
    DecodeSampleBlock(unit, t0, s.Int(1), s.Int(2), s.BlobView(3), out);
  }
  // No later block closes the last minute. Without any block the callback is never called.
  if (blocks > 0)
    finish();
}

std::vector<TSample> THistoryReader::Samples(std::uint8_t unit, std::int64_t fromMs,
                                             std::int64_t toMs) {
  // A span of one day reserves 86401 places. The cap of 1048576 keeps a very long span from
  // claiming memory for samples that may not exist; beyond it the vector grows as usual.
  std::vector<TSample> samples;
  // Room for one sample a second (the panel's rate) up front: growing a vector of a day's
  // samples step by step costs more than reading them.
  if (toMs > fromMs)
    samples.reserve(
        static_cast<std::size_t>(std::min<std::int64_t>((toMs - fromMs) / 1000 + 1, 1 << 20)));
  ScanSamples(unit, fromMs, toMs, samples, {});
  return samples;
}

// Holds one minute of samples at a time, so memory does not grow with the span. Clearing keeps the
// vector's capacity for the next minute.
void THistoryReader::ForEachSample(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs,
                                   const std::function<void(const TSample &row)> &visit) {
  std::vector<TSample> minute;
  ScanSamples(unit, fromMs, toMs, minute, [&] {
    for (const TSample &row : minute)
      visit(row);
    minute.clear();
  });
}

// Runs the same query as Aggregates() but hands over each row as it is read; the statement stays
// open while `visit` runs.
void THistoryReader::ForEachAggregate(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs,
                                      const std::function<void(const TAggregate &row)> &visit) {
  TStatement s(*db_, AggregateSelectSql());
  s.Bind(1, std::int64_t{unit}).Bind(2, fromMs).Bind(3, toMs);
  while (s.Step())
    visit(ReadAggregate(s));
}

std::optional<THistoryReader::TExtent> THistoryReader::Extent(std::uint8_t unit) {
  // Both ends come from the keys' b-trees: a few index probes, whatever the file's size.
  // A block's samples lie within a minute of its start, so the last one is in a block that
  // starts at most a minute before the newest start.
  TStatement s(*db_, "SELECT min(a), max(b) FROM ("
                     " SELECT (SELECT min(t0) FROM samples WHERE unit = ?1) AS a,"
                     "        (SELECT max(t1) FROM samples WHERE unit = ?1 AND t0 >= "
                     "          (SELECT max(t0) FROM samples WHERE unit = ?1) - 60000) AS b"
                     " UNION ALL"
                     " SELECT (SELECT min(minute) FROM aggregates WHERE unit = ?1),"
                     "        (SELECT max(minute) FROM aggregates WHERE unit = ?1))");
  s.Bind(1, std::int64_t{unit});
  // An aggregate query returns a row even when nothing matches, so the NULL tells that the unit
  // has neither samples nor aggregates. If only one table has rows, min and max skip the other's
  // NULLs. With aggregates alone the end is the key of the last minute, not the end of that
  // minute.
  if (!s.Step() || s.IsNull(0))
    return std::nullopt;
  return TExtent{s.Int(0), s.Int(1)};
}

std::vector<TAggregate> THistoryReader::Aggregates(std::uint8_t unit, std::int64_t fromMs,
                                                   std::int64_t toMs) {
  std::vector<TAggregate> rows;
  TStatement s(*db_, AggregateSelectSql());
  s.Bind(1, std::int64_t{unit}).Bind(2, fromMs).Bind(3, toMs);
  while (s.Step())
    rows.push_back(ReadAggregate(s));
  return rows;
}

std::vector<TEventRecord> THistoryReader::Events(std::uint8_t unit, std::int64_t fromMs,
                                                 std::int64_t toMs) {
  std::vector<TEventRecord> events;
  TStatement s(*db_, "SELECT t, unit, kind, code, previous, text FROM events"
                     " WHERE t >= ? AND t < ? AND (? = 0 OR unit = ?) ORDER BY t, id");
  // Unit 0 selects the events of all units, which is why it is bound twice: once for the test
  // against 0 and once for the match. The id in the ordering settles events of the same time.
  s.Bind(1, fromMs).Bind(2, toMs).Bind(3, std::int64_t{unit}).Bind(4, std::int64_t{unit});
  while (s.Step())
    events.push_back(
        {s.Int(0), static_cast<std::uint8_t>(s.Int(1)), s.Text(2), s.Int(3), s.Int(4), s.Text(5)});
  return events;
}

std::vector<THealthRecord> THistoryReader::Health(std::uint8_t unit, std::int64_t fromMs,
                                                  std::int64_t toMs) {
  std::vector<THealthRecord> rows;
  // The record is filled by position, so the columns here and the fields of THealthRecord must
  // keep the same order.
  TStatement s(*db_, "SELECT t, unit, status, requests, valid, no_reply, invalid, exceptions,"
                     " consecutive_failures, median_us, p95_us FROM health"
                     " WHERE unit = ? AND t >= ? AND t < ? ORDER BY t");
  s.Bind(1, std::int64_t{unit}).Bind(2, fromMs).Bind(3, toMs);
  while (s.Step())
    rows.push_back({s.Int(0), static_cast<std::uint8_t>(s.Int(1)), s.Text(2), s.Int(3), s.Int(4),
                    s.Int(5), s.Int(6), s.Int(7), s.Int(8), s.Int(9), s.Int(10)});
  return rows;
}

std::vector<TParameterSnapshot>
THistoryReader::ParameterSnapshots(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs) {
  std::vector<TParameterSnapshot> rows;
  TStatement s(*db_, "SELECT t, unit, start_reg, registers, controller FROM parameter_snapshots"
                     " WHERE unit = ? AND t >= ? AND t < ? ORDER BY t, id");
  s.Bind(1, std::int64_t{unit}).Bind(2, fromMs).Bind(3, toMs);
  while (s.Step()) {
    TParameterSnapshot p;
    p.TimeMs = s.Int(0);
    p.Unit = static_cast<std::uint8_t>(s.Int(1));
    p.StartReg = static_cast<std::uint16_t>(s.Int(2));
    // Joins byte pairs, high byte first: 0x01 0x2C gives 300. The casts to uint8_t stop bytes of
    // 0x80 and above from being sign-extended. An odd last byte is ignored, and an empty blob
    // gives no values.
    auto words = [](const std::string &blob) {
      std::vector<std::uint16_t> values;
      for (std::size_t i = 0; i + 1 < blob.size(); i += 2)
        values.push_back(static_cast<std::uint16_t>((static_cast<std::uint8_t>(blob[i]) << 8) |
                                                    static_cast<std::uint8_t>(blob[i + 1])));
      return values;
    };
    p.Values = words(s.Blob(3));
    // A NULL column leaves Controller as the record was constructed.
    if (!s.IsNull(4))
      p.Controller = words(s.Blob(4));
    rows.push_back(std::move(p));
  }
  return rows;
}

} // namespace recording
