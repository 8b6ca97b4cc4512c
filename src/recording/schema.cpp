// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/schema.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording/minute_aggregator.h"
#include "recording/sample.h"
#include "recording/sample_block.h"
#include "recording/sample_rows.h"

namespace recording {

namespace {

// Version 1: units, full-resolution samples, events and parameter snapshots. The text is the
// stored format of every version-1 file: never edit it, add a migration instead.
constexpr const char kVersion1[] = R"sql(
CREATE TABLE units (
  unit INTEGER PRIMARY KEY,
  name TEXT NOT NULL DEFAULT ''
);
CREATE TABLE samples (
  unit INTEGER NOT NULL,
  t INTEGER NOT NULL,
  v BLOB NOT NULL,
  PRIMARY KEY (unit, t)
) WITHOUT ROWID;
CREATE TABLE events (
  id INTEGER PRIMARY KEY,
  t INTEGER NOT NULL,
  unit INTEGER NOT NULL,
  kind TEXT NOT NULL,
  code INTEGER NOT NULL DEFAULT 0,
  previous INTEGER NOT NULL DEFAULT 0,
  text TEXT NOT NULL DEFAULT ''
);
CREATE INDEX events_by_time ON events (t);
CREATE TABLE parameter_snapshots (
  id INTEGER PRIMARY KEY,
  t INTEGER NOT NULL,
  unit INTEGER NOT NULL,
  start_reg INTEGER NOT NULL,
  registers BLOB NOT NULL
);
CREATE INDEX parameter_snapshots_by_unit ON parameter_snapshots (unit, t);
)sql";

// Version 2: one-minute aggregates, filled from the samples already there, and health
// snapshots.
void Version2(TDatabase &db) {
  // Each aggregated channel adds three columns. The text starts with a comma because it follows
  // the count column, so a channel with column v gives ", v_min REAL, v_mean REAL, v_max REAL",
  // and the SQL stays valid with no aggregated channel at all.
  std::string columns;
  for (const TChannelInfo &c : Channels())
    if (c.Aggregated) {
      const std::string n = c.Column;
      columns += ",\n  " + n + "_min REAL, " + n + "_mean REAL, " + n + "_max REAL";
    }
  db.Execute("CREATE TABLE aggregates (\n  unit INTEGER NOT NULL,\n  minute INTEGER NOT NULL,\n"
             "  count INTEGER NOT NULL" +
             columns +
             ",\n  PRIMARY KEY (unit, minute)\n) WITHOUT ROWID;\n"
             "CREATE TABLE health (\n"
             "  unit INTEGER NOT NULL,\n  t INTEGER NOT NULL,\n  status TEXT NOT NULL,\n"
             "  requests INTEGER, valid INTEGER, no_reply INTEGER, invalid INTEGER,\n"
             "  exceptions INTEGER, consecutive_failures INTEGER, median_us INTEGER,\n"
             "  p95_us INTEGER,\n  PRIMARY KEY (unit, t)\n) WITHOUT ROWID;\n");
  // This reads the layout of one row per sample, so it has to run before Version4 replaces that
  // table. Ordering by unit and time keeps the samples of a minute together, so one aggregator at
  // a time is enough.
  TStatement samples(db, "SELECT unit, t, v FROM samples ORDER BY unit, t");
  TStatement upsert(db, AggregateUpsertSql());
  TMinuteAggregator minute;
  // No unit that fits the uint8_t below equals -1, so the first sample counts as a change of unit.
  std::int64_t unit = -1;
  while (samples.Step()) {
    const TSample sample = ReadSample(samples);
    // The finished minute is written before the new sample is added, under the unit it was
    // collected for. The unit test is needed too: unit 2 may begin in the same minute in which
    // unit 1 ended.
    if (!minute.Empty() && (sample.Unit != unit || minute.StartsNewMinute(sample)))
      RunAggregateUpsert(upsert, minute.Result(static_cast<std::uint8_t>(unit)));
    // Only a change of unit replaces the aggregator; from minute to minute of one unit the same
    // object goes on.
    if (sample.Unit != unit)
      minute = TMinuteAggregator{};
    unit = sample.Unit;
    minute.Add(sample);
  }
  // The last minute has no later sample to push it out, so it is written here. With an empty
  // samples table nothing is written.
  if (!minute.Empty())
    RunAggregateUpsert(upsert, minute.Result(static_cast<std::uint8_t>(unit)));
}

// Version 3: the controller's registers 1 to 3 beside each parameter snapshot (NULL in the
// rows recorded before).
void Version3(TDatabase &db) {
  // SQLite adds a nullable column without rewriting the stored rows, so this stays quick however
  // many snapshots there are.
  db.Execute("ALTER TABLE parameter_snapshots ADD COLUMN controller BLOB;");
}

// Version 4: samples in blocks of up to a minute of one unit (sample_block.h), one row each,
// instead of one row per sample: a day of one unit reads 1440 rows, and the file holds about a
// third of the bytes.
void Version4(TDatabase &db) {
  // The rename frees the name "samples" for the new layout while the old rows stay readable under
  // samples_v3 for the copy below.
  db.Execute("ALTER TABLE samples RENAME TO samples_v3;\n"
             "CREATE TABLE samples (\n"
             "  id INTEGER PRIMARY KEY,\n"
             "  unit INTEGER NOT NULL,\n"
             "  t0 INTEGER NOT NULL,\n"
             "  t1 INTEGER NOT NULL,\n"
             "  count INTEGER NOT NULL,\n"
             "  channels INTEGER NOT NULL,\n"
             "  v BLOB NOT NULL\n"
             ");\n"
             "CREATE INDEX samples_by_unit ON samples (unit, t0);\n");
  {
    // The inner scope ends the life of these statements before the DROP TABLE below, because
    // SQLite refuses to drop a table that a statement is still reading.
    TStatement old(db, "SELECT unit, t, v FROM samples_v3 ORDER BY unit, t");
    TSampleBlockStatements write(db);
    TSampleBlock block;
    // This first value is never written: the block is empty until the first sample has set the
    // unit.
    std::uint8_t unit = 0;
    while (old.Step()) {
      const TSample sample = ReadSample(old);
      // A block belongs to one unit, so it is closed when the unit changes or when it cannot take
      // the sample. The sample that closed it becomes the first of the next block.
      if (!block.Empty() && (sample.Unit != unit || !block.Takes(sample))) {
        WriteSampleBlock(db, write, unit, block);
        block = TSampleBlock{};
      }
      unit = sample.Unit;
      block.Append(sample);
    }
    // The last block is still in memory when the rows run out.
    if (!block.Empty())
      WriteSampleBlock(db, write, unit, block);
  }
  // The old rows go only after every block is written. An error before the commit in MigrateSchema
  // brings them back with the rest of the step.
  db.Execute("DROP TABLE samples_v3;");
}

// Version 5: what the operations log derives from the rest (runs, outages, where it has got
// to), the service journal and the next service each controller announces. Kept for good, like
// the events.
void Version5(TDatabase &db) {
  // The tables start empty, even in a file with years of samples. Runs and outages may have a NULL
  // end, while maintenance and operations_progress are keyed by unit and so hold at most one row
  // for each.
  db.Execute("CREATE TABLE runs (\n"
             "  id INTEGER PRIMARY KEY,\n  unit INTEGER NOT NULL,\n  start INTEGER NOT NULL,\n"
             "  end INTEGER,\n  cause TEXT NOT NULL,\n  ended TEXT NOT NULL,\n"
             "  energy_kwh REAL NOT NULL,\n  on_load_ms INTEGER NOT NULL,\n"
             "  max_water_c REAL, min_oil_bar REAL, max_current_a REAL,\n"
             "  gen_v_min REAL, gen_v_max REAL, gen_hz_min REAL, gen_hz_max REAL,\n"
             "  alarms TEXT NOT NULL,\n  gap_ms INTEGER NOT NULL,\n"
             "  test_mode INTEGER NOT NULL,\n  marked_test INTEGER NOT NULL,\n"
             "  test_result TEXT NOT NULL,\n  test_reasons TEXT NOT NULL\n);\n"
             "CREATE INDEX runs_by_unit ON runs (unit, start);\n"
             "CREATE TABLE outages (\n"
             "  id INTEGER PRIMARY KEY,\n  unit INTEGER NOT NULL,\n  start INTEGER NOT NULL,\n"
             "  end INTEGER,\n  brief INTEGER NOT NULL,\n  transfer_ms INTEGER,\n"
             "  back_to_mains_ms INTEGER,\n  gap_ms INTEGER NOT NULL\n);\n"
             "CREATE INDEX outages_by_unit ON outages (unit, start);\n"
             "CREATE TABLE service_journal (\n"
             "  id INTEGER PRIMARY KEY,\n  unit INTEGER NOT NULL,\n  t INTEGER NOT NULL,\n"
             "  hour_meter_s INTEGER,\n  who TEXT NOT NULL,\n  what TEXT NOT NULL,\n"
             "  snapshot INTEGER\n);\n"
             "CREATE INDEX service_journal_by_unit ON service_journal (unit, t);\n"
             "CREATE TABLE maintenance (\n"
             "  unit INTEGER PRIMARY KEY,\n  t INTEGER NOT NULL,\n  due_hours INTEGER NOT NULL,\n"
             "  due_date INTEGER NOT NULL,\n  hour_meter_s INTEGER NOT NULL\n);\n"
             "CREATE TABLE operations_progress (\n"
             "  unit INTEGER PRIMARY KEY,\n  first INTEGER NOT NULL,\n  state TEXT NOT NULL,\n"
             "  open_run INTEGER,\n  open_outage INTEGER,\n  awaiting_outage INTEGER\n);\n");
}

} // namespace

int MigrateSchema(TDatabase &db) {
  // SQLite reports user_version 0 for a new file, which therefore goes through every step from the
  // first.
  const int found = static_cast<int>(db.QueryInt("PRAGMA user_version").value_or(0));
  if (found > kSchemaVersion)
    throw std::runtime_error("history database version " + std::to_string(found) +
                             " is newer than this program (" + std::to_string(kSchemaVersion) +
                             ")");
  // The position is the version a step starts from: steps[3] takes a version 3 file to version 4.
  // A new migration goes at the end, together with a higher kSchemaVersion, since the loop indexes
  // this list up to that number without a check.
  const std::vector<std::function<void(TDatabase &)>> steps = {
      [](TDatabase &d) { d.Execute(kVersion1); },
      Version2,
      Version3,
      Version4,
      Version5,
  };
  for (int version = found; version < kSchemaVersion; ++version) {
    // One transaction per step lets a failed upgrade resume. If a version 3 file fails in
    // Version5, it stays a complete version 4 file and the next call starts at steps[4].
    TTransaction transaction(db);
    steps[static_cast<std::size_t>(version)](db);
    db.Execute("PRAGMA user_version = " + std::to_string(version + 1));
    transaction.Commit();
  }
  return found;
}

} // namespace recording
