// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/schema.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording/sample.h"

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
  mains_v_rn INTEGER, mains_v_sn INTEGER, mains_v_tn INTEGER,
  mains_v_rs INTEGER, mains_v_st INTEGER, mains_v_tr INTEGER, mains_hz INTEGER,
  gen_v_un INTEGER, gen_v_vn INTEGER, gen_v_wn INTEGER,
  gen_v_uv INTEGER, gen_v_vw INTEGER, gen_v_wu INTEGER, gen_hz INTEGER,
  current_l1 INTEGER, current_l2 INTEGER, current_l3 INTEGER,
  active_power INTEGER, reactive_power INTEGER, apparent_power INTEGER, power_factor INTEGER,
  battery_v INTEGER, oil_pressure INTEGER, water_temp INTEGER, engine_rpm INTEGER,
  hour_meter_s INTEGER, status_word INTEGER, alarm_code INTEGER,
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

// Version 2: one-minute aggregates (filled from the samples already there) and health
// snapshots.
std::string Version2() {
  std::string columns, select;
  for (const TChannelInfo &c : Channels()) {
    if (!c.Aggregated)
      continue;
    const std::string n = c.Column;
    columns += ",\n  " + n + "_min REAL, " + n + "_mean REAL, " + n + "_max REAL";
    select += ", min(" + n + "), avg(" + n + "), max(" + n + ")";
  }
  return "CREATE TABLE aggregates (\n  unit INTEGER NOT NULL,\n  minute INTEGER NOT NULL,\n"
         "  count INTEGER NOT NULL" +
         columns +
         ",\n  PRIMARY KEY (unit, minute)\n) WITHOUT ROWID;\n"
         "INSERT INTO aggregates SELECT unit, (t / 60000) * 60000, count(*)" +
         select +
         " FROM samples GROUP BY unit, t / 60000;\n"
         "CREATE TABLE health (\n"
         "  unit INTEGER NOT NULL,\n  t INTEGER NOT NULL,\n  status TEXT NOT NULL,\n"
         "  requests INTEGER, valid INTEGER, no_reply INTEGER, invalid INTEGER,\n"
         "  exceptions INTEGER, consecutive_failures INTEGER, median_us INTEGER, p95_us INTEGER,\n"
         "  PRIMARY KEY (unit, t)\n) WITHOUT ROWID;\n";
}

} // namespace

int MigrateSchema(TDatabase &db) {
  const int found = static_cast<int>(db.QueryInt("PRAGMA user_version").value_or(0));
  if (found > kSchemaVersion)
    throw std::runtime_error("history database version " + std::to_string(found) +
                             " is newer than this program (" + std::to_string(kSchemaVersion) +
                             ")");
  const std::vector<std::function<std::string()>> steps = {
      [] { return std::string(kVersion1); },
      Version2,
  };
  for (int version = found; version < kSchemaVersion; ++version) {
    TTransaction transaction(db);
    db.Execute(steps[static_cast<std::size_t>(version)]());
    db.Execute("PRAGMA user_version = " + std::to_string(version + 1));
    transaction.Commit();
  }
  return found;
}

} // namespace recording
