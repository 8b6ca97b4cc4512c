// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sample_rows.h"

namespace recording {

namespace {

// The order here is a contract: RunAggregateUpsert and ReadAggregate go by position, so both must
// walk the channels in this order and skip the same ones.
std::string AggregateColumns() {
  std::string columns = "unit, minute, count";
  for (const TChannelInfo &c : Channels())
    if (c.Aggregated)
      for (const char *suffix : {"_min", "_mean", "_max"})
        columns += std::string(", ") + c.Column + suffix;
  return columns;
}

} // namespace

TSample ReadSample(const TStatement &select) {
  TSample s;
  s.Unit = static_cast<std::uint8_t>(select.Int(0));
  s.TimeMs = select.Int(1);
  // The result is not checked: a blob cut inside a varint still gives a sample, with the channels
  // after the cut left at 0.
  UnpackValues(select.BlobView(2), s);
  return s;
}

TSampleBlockStatements::TSampleBlockStatements(TDatabase &db)
    : Insert(db,
             "INSERT INTO samples (unit, t0, t1, count, channels, v) VALUES (?, ?, ?, ?, ?, ?)"),
      // The unit and start are checked too: an id remembered from another file (one set aside
      // as damaged) must not overwrite a block of this one.
      Update(db, "UPDATE samples SET t1 = ?, count = ?, channels = ?, v = ?"
                 " WHERE id = ? AND unit = ? AND t0 = ?") {}

// `block` is const, so the caller must store the returned id in block.Id; otherwise the next write
// of the same block inserts a second row. Clearing Dirty is the caller's part too.
std::int64_t WriteSampleBlock(TDatabase &db, TSampleBlockStatements &statements, std::uint8_t unit,
                              const TSampleBlock &block) {
  const std::string &bytes = block.Bytes();
  const auto channels = static_cast<std::int64_t>(kChannelCount);
  // An id of 0 means the block has never been written, so the update is skipped.
  if (block.Id != 0) {
    statements.Update.Bind(1, block.T1())
        .Bind(2, block.Count())
        .Bind(3, channels)
        .BindBlob(4, bytes.data(), bytes.size())
        .Bind(5, block.Id)
        .Bind(6, std::int64_t{unit})
        .Bind(7, block.T0())
        .Run();
    // Gone meanwhile (the size limit took it): written whole again below.
    if (db.Changes() > 0)
      return block.Id;
  }
  statements.Insert.Bind(1, std::int64_t{unit})
      .Bind(2, block.T0())
      .Bind(3, block.T1())
      .Bind(4, block.Count())
      .Bind(5, channels)
      .BindBlob(6, bytes.data(), bytes.size())
      .Run();
  // SQLite keeps this id per connection, so it must be read before another insert runs on `db`.
  return db.LastInsertRowId();
}

// The range is half-open: a block starting exactly at `to` is left out. The id settles the order
// of blocks that share a t0.
const std::string &SampleBlockSelectSql() {
  static const std::string sql = "SELECT t0, count, channels, v FROM samples"
                                 " WHERE unit = ? AND t0 >= ? AND t0 < ? ORDER BY t0, id";
  return sql;
}

// Built once, on the first call. Each aggregated channel adds three marks and three updates: with
// 26 of the 28 channels aggregated, that makes 3 + 78 = 81 parameters.
const std::string &AggregateUpsertSql() {
  static const std::string sql = [] {
    std::string marks = "?, ?, ?", updates = "count = excluded.count";
    for (const TChannelInfo &c : Channels())
      if (c.Aggregated)
        for (const char *suffix : {"_min", "_mean", "_max"}) {
          const std::string name = std::string(c.Column) + suffix;
          marks += ", ?";
          updates += ", " + name + " = excluded." + name;
        }
    return "INSERT INTO aggregates (" + AggregateColumns() + ") VALUES (" + marks +
           ") ON CONFLICT (unit, minute) DO UPDATE SET " + updates;
  }();
  return sql;
}

// Runs at once and leaves the statement reset, so one prepared upsert can serve many rows.
void RunAggregateUpsert(TStatement &upsert, const TAggregate &a) {
  upsert.Bind(1, std::int64_t{a.Unit}).Bind(2, a.MinuteMs).Bind(3, a.Count);
  // Parameters count from 1 and the first three are taken. The index moves only for aggregated
  // channels, so the last value lands on 81.
  int index = 4;
  for (std::size_t c = 0; c < kChannelCount; ++c) {
    if (!Channels()[c].Aggregated)
      continue;
    upsert.Bind(index++, a.Values[c].Min);
    upsert.Bind(index++, a.Values[c].Mean);
    upsert.Bind(index++, a.Values[c].Max);
  }
  upsert.Run();
}

// Half-open like the block select, so adjoining ranges never return the same minute twice.
const std::string &AggregateSelectSql() {
  static const std::string sql = "SELECT " + AggregateColumns() +
                                 " FROM aggregates WHERE unit = ? AND minute >= ? AND minute < ?"
                                 " ORDER BY minute";
  return sql;
}

// The inverse of RunAggregateUpsert, reading the current row of AggregateSelectSql.
TAggregate ReadAggregate(const TStatement &s) {
  TAggregate a;
  a.Unit = static_cast<std::uint8_t>(s.Int(0));
  a.MinuteMs = s.Int(1);
  a.Count = s.Int(2);
  // Result columns count from 0, hence 3 here where the upsert starts at 4.
  int column = 3;
  for (std::size_t c = 0; c < kChannelCount; ++c) {
    if (!Channels()[c].Aggregated)
      continue;
    a.Values[c].Min = s.Real(column++);
    a.Values[c].Mean = s.Real(column++);
    a.Values[c].Max = s.Real(column++);
  }
  return a;
}

} // namespace recording
