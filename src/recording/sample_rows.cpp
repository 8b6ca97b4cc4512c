// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sample_rows.h"

namespace recording {

namespace {

std::string AggregateColumns() {
  std::string columns = "unit, minute, count";
  for (const TChannelInfo &c : Channels())
    if (c.Aggregated)
      for (const char *suffix : {"_min", "_mean", "_max"})
        columns += std::string(", ") + c.Column + suffix;
  return columns;
}

} // namespace

const std::string &SampleInsertSql() {
  static const std::string sql = "INSERT OR REPLACE INTO samples (unit, t, v) VALUES (?, ?, ?)";
  return sql;
}

void RunSampleInsert(TStatement &insert, const TSample &sample) {
  const std::string blob = PackValues(sample);
  insert.Bind(1, std::int64_t{sample.Unit})
      .Bind(2, sample.TimeMs)
      .BindBlob(3, blob.data(), blob.size())
      .Run();
}

TSample ReadSample(const TStatement &select) {
  TSample s;
  s.Unit = static_cast<std::uint8_t>(select.Int(0));
  s.TimeMs = select.Int(1);
  UnpackValues(select.BlobView(2), s);
  return s;
}

const std::string &UnitSampleSelectSql() {
  static const std::string sql =
      "SELECT t, v FROM samples WHERE unit = ? AND t >= ? AND t < ? ORDER BY t";
  return sql;
}

void ReadUnitSampleInto(const TStatement &select, std::uint8_t unit, TSample &sample) {
  sample.Unit = unit;
  sample.TimeMs = select.Int(0);
  UnpackValues(select.BlobView(1), sample);
}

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

void RunAggregateUpsert(TStatement &upsert, const TAggregate &a) {
  upsert.Bind(1, std::int64_t{a.Unit}).Bind(2, a.MinuteMs).Bind(3, a.Count);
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

const std::string &AggregateSelectSql() {
  static const std::string sql = "SELECT " + AggregateColumns() +
                                 " FROM aggregates WHERE unit = ? AND minute >= ? AND minute < ?"
                                 " ORDER BY minute";
  return sql;
}

TAggregate ReadAggregate(const TStatement &s) {
  TAggregate a;
  a.Unit = static_cast<std::uint8_t>(s.Int(0));
  a.MinuteMs = s.Int(1);
  a.Count = s.Int(2);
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
