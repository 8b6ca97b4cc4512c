// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/operations_store.h"

#include <set>
#include <sstream>

#include "recording/sqlite_db.h"

namespace operations {

using recording::TStatement;

namespace {

// Keeps the operations log in SQLite: it saves and reads back runs, outages, journal entries,
// maintenance registers and each unit's progress, and looks up the parameter blocks and samples
// the log needs. Records are bound to numbered parameters and read by column position, so the
// column lists, the binding and the reading have to change together. An empty optional is stored
// as NULL. The class opens no transaction itself; a caller that needs several writes to hold
// together puts one around them.
void BindOptional(TStatement &s, int i, const std::optional<double> &v) {
  if (v)
    s.Bind(i, *v);
  else
    s.BindNull(i);
}
void BindOptional(TStatement &s, int i, const std::optional<std::int64_t> &v) {
  if (v)
    s.Bind(i, *v);
  else
    s.BindNull(i);
}
// NULL comes back as an empty optional, so a value that was never seen stays apart from a real 0.
std::optional<double> OptionalReal(const TStatement &s, int c) {
  return s.IsNull(c) ? std::nullopt : std::optional<double>(s.Real(c));
}
std::optional<std::int64_t> OptionalInt(const TStatement &s, int c) {
  return s.IsNull(c) ? std::nullopt : std::optional<std::int64_t>(s.Int(c));
}

// Codes are joined by commas without spaces, the form ParseAlarms splits: 12 and 7 give "12,7".
std::string AlarmList(const std::vector<int> &alarms) {
  std::string out;
  for (int a : alarms)
    out += (out.empty() ? "" : ",") + std::to_string(a);
  return out;
}
// Empty items are skipped, so a text without codes gives an empty list. std::stoi raises an
// exception on an item that does not start with a number.
std::vector<int> ParseAlarms(const std::string &text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty())
      out.push_back(std::stoi(item));
  return out;
}

// The order is shared by the SELECTs read in ReadRun, which counts columns from 0, and the INSERT
// in SaveRun, which counts parameters from 1: energy_kwh is column 6 there and parameter 7 here. A
// column put in the middle shifts the numbers after it in both.
constexpr const char kRunColumns[] =
    "id, unit, start, end, cause, ended, energy_kwh, on_load_ms, max_water_c, min_oil_bar, "
    "max_current_a, gen_v_min, gen_v_max, gen_hz_min, gen_hz_max, alarms, gap_ms, test_mode, "
    "marked_test, test_result, test_reasons";

TRun ReadRun(const TStatement &s) {
  TRun r;
  r.Id = s.Int(0);
  r.Unit = static_cast<std::uint8_t>(s.Int(1));
  r.StartMs = s.Int(2);
  // An open run has NULL in the table and 0 in the record; SaveRun turns it the other way.
  r.EndMs = s.IsNull(3) ? 0 : s.Int(3);
  r.Cause = CauseFromName(s.Text(4));
  r.End = EndFromName(s.Text(5));
  r.EnergyKWh = s.Real(6);
  r.OnLoadMs = s.Int(7);
  r.MaxWaterC = OptionalReal(s, 8);
  r.MinOilBar = OptionalReal(s, 9);
  r.MaxCurrentA = OptionalReal(s, 10);
  r.GenVoltage = {OptionalReal(s, 11), OptionalReal(s, 12)};
  r.GenFrequency = {OptionalReal(s, 13), OptionalReal(s, 14)};
  r.Alarms = ParseAlarms(s.Text(15));
  r.GapMs = s.Int(16);
  r.TestMode = s.Int(17) != 0;
  r.MarkedTest = s.Int(18) != 0;
  r.Test = ResultFromName(s.Text(19));
  r.TestReasons = s.Text(20);
  return r;
}

// Tied in the same way to ReadOutage and SaveOutage: gap_ms is column 7 and parameter 8.
constexpr const char kOutageColumns[] =
    "id, unit, start, end, brief, transfer_ms, back_to_mains_ms, gap_ms";

TOutage ReadOutage(const TStatement &s) {
  TOutage o;
  o.Id = s.Int(0);
  o.Unit = static_cast<std::uint8_t>(s.Int(1));
  o.StartMs = s.Int(2);
  o.EndMs = s.IsNull(3) ? 0 : s.Int(3);
  o.Brief = s.Int(4) != 0;
  o.TransferMs = OptionalInt(s, 5);
  o.BackToMainsMs = OptionalInt(s, 6);
  o.GapMs = s.Int(7);
  return o;
}

// "unit = ?1" or every unit, and the span on the start.
std::string Where(const char *time) {
  // Unit 0 asks for every unit, so it cannot be asked for alone. The span takes its start and
  // leaves out its end, so a row on the border of two adjoining spans is counted once. The column
  // name goes into the SQL as it is and has to be a literal from this code.
  return std::string(" WHERE (?1 = 0 OR unit = ?1) AND ") + time + " >= ?2 AND " + time + " < ?3";
}

} // namespace

TOperationsStore::TOperationsStore(recording::TDatabase &db) : db_(db) {}

// Looks for runs alone and takes the log's other tables to be there with it. The methods that ask
// it give an empty answer on a file without the tables, where preparing their statement would
// fail; the saving methods do not ask.
bool TOperationsStore::HasTables() {
  return db_.QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'runs'")
             .value_or(0) != 0;
}

// Adds a run when its Id is 0, binding NULL so that SQLite picks the id, which is then written
// back to the caller's record. With an Id it replaces the whole row, so the caller must pass a
// complete run, not just the changed fields.
void TOperationsStore::SaveRun(TRun &r) {
  TStatement s(db_, std::string("INSERT OR REPLACE INTO runs (") + kRunColumns +
                        ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                        "?15, ?16, ?17, ?18, ?19, ?20, ?21)");
  if (r.Id != 0)
    s.Bind(1, r.Id);
  else
    s.BindNull(1);
  s.Bind(2, static_cast<std::int64_t>(r.Unit)).Bind(3, r.StartMs);
  if (r.EndMs != 0)
    s.Bind(4, r.EndMs);
  else
    s.BindNull(4);
  s.Bind(5, std::string_view(CauseName(r.Cause))).Bind(6, std::string_view(EndName(r.End)));
  s.Bind(7, r.EnergyKWh).Bind(8, r.OnLoadMs);
  BindOptional(s, 9, r.MaxWaterC);
  BindOptional(s, 10, r.MinOilBar);
  BindOptional(s, 11, r.MaxCurrentA);
  BindOptional(s, 12, r.GenVoltage.Min);
  BindOptional(s, 13, r.GenVoltage.Max);
  BindOptional(s, 14, r.GenFrequency.Min);
  BindOptional(s, 15, r.GenFrequency.Max);
  s.Bind(16, std::string_view(AlarmList(r.Alarms))).Bind(17, r.GapMs);
  s.Bind(18, static_cast<std::int64_t>(r.TestMode)).Bind(19, static_cast<std::int64_t>(r.MarkedTest));
  s.Bind(20, std::string_view(ResultName(r.Test))).Bind(21, std::string_view(r.TestReasons));
  s.Run();
  if (r.Id == 0)
    r.Id = db_.LastInsertRowId();
}

// Uses 0 for no id and for no end as SaveRun does, and also writes the new id back.
void TOperationsStore::SaveOutage(TOutage &o) {
  TStatement s(db_, std::string("INSERT OR REPLACE INTO outages (") + kOutageColumns +
                        ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  if (o.Id != 0)
    s.Bind(1, o.Id);
  else
    s.BindNull(1);
  s.Bind(2, static_cast<std::int64_t>(o.Unit)).Bind(3, o.StartMs);
  if (o.EndMs != 0)
    s.Bind(4, o.EndMs);
  else
    s.BindNull(4);
  s.Bind(5, static_cast<std::int64_t>(o.Brief));
  BindOptional(s, 6, o.TransferMs);
  BindOptional(s, 7, o.BackToMainsMs);
  s.Bind(8, o.GapMs);
  s.Run();
  if (o.Id == 0)
    o.Id = db_.LastInsertRowId();
}

std::optional<TRun> TOperationsStore::Run(std::int64_t id) {
  TStatement s(db_, std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = ?1");
  s.Bind(1, id);
  if (!s.Step())
    return std::nullopt;
  return ReadRun(s);
}

std::optional<TOutage> TOperationsStore::Outage(std::int64_t id) {
  TStatement s(db_, std::string("SELECT ") + kOutageColumns + " FROM outages WHERE id = ?1");
  s.Bind(1, id);
  if (!s.Step())
    return std::nullopt;
  return ReadOutage(s);
}

// Picks runs by their start: one that began before the span and reaches into it is left out.
std::vector<TRun> TOperationsStore::Runs(std::uint8_t unit, std::int64_t from, std::int64_t to) {
  std::vector<TRun> out;
  if (!HasTables())
    return out;
  TStatement s(db_, std::string("SELECT ") + kRunColumns + " FROM runs" + Where("start") +
                        " ORDER BY start, unit");
  s.Bind(1, static_cast<std::int64_t>(unit)).Bind(2, from).Bind(3, to);
  while (s.Step())
    out.push_back(ReadRun(s));
  return out;
}

std::vector<TOutage> TOperationsStore::Outages(std::uint8_t unit, std::int64_t from,
                                               std::int64_t to) {
  std::vector<TOutage> out;
  if (!HasTables())
    return out;
  TStatement s(db_, std::string("SELECT ") + kOutageColumns + " FROM outages" +
                        Where("start") + " ORDER BY start, unit");
  s.Bind(1, static_cast<std::int64_t>(unit)).Bind(2, from).Bind(3, to);
  while (s.Step())
    out.push_back(ReadOutage(s));
  return out;
}

std::optional<TRun> TOperationsStore::LastPassedTest(std::uint8_t unit, std::int64_t before) {
  if (!HasTables())
    return std::nullopt;
  // Open runs drop out because their end is NULL and the comparison is then not true. The 'passed'
  // here must match the name in kResults.
  TStatement s(db_, std::string("SELECT ") + kRunColumns +
                        " FROM runs WHERE unit = ?1 AND test_result = 'passed' AND end < ?2 "
                        "ORDER BY end DESC LIMIT 1");
  s.Bind(1, static_cast<std::int64_t>(unit)).Bind(2, before);
  if (!s.Step())
    return std::nullopt;
  return ReadRun(s);
}

// Adds a row at each call; an Id already in the entry is not used and gets overwritten.
std::int64_t TOperationsStore::AddJournalEntry(TJournalEntry &e) {
  TStatement s(db_, "INSERT INTO service_journal (unit, t, hour_meter_s, who, what, snapshot) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  s.Bind(1, static_cast<std::int64_t>(e.Unit)).Bind(2, e.TimeMs);
  BindOptional(s, 3, e.HourMeterS);
  s.Bind(4, std::string_view(e.Who)).Bind(5, std::string_view(e.What));
  BindOptional(s, 6, e.SnapshotId);
  s.Run();
  e.Id = db_.LastInsertRowId();
  return e.Id;
}

std::vector<TJournalEntry> TOperationsStore::Journal(std::uint8_t unit, std::int64_t from,
                                                     std::int64_t to) {
  std::vector<TJournalEntry> out;
  if (!HasTables())
    return out;
  TStatement s(db_, "SELECT id, unit, t, hour_meter_s, who, what, snapshot FROM service_journal" +
                        Where("t") + " ORDER BY t, id");
  s.Bind(1, static_cast<std::int64_t>(unit)).Bind(2, from).Bind(3, to);
  while (s.Step())
    out.push_back({s.Int(0), static_cast<std::uint8_t>(s.Int(1)), s.Int(2), OptionalInt(s, 3),
                   s.Text(4), s.Text(5), OptionalInt(s, 6)});
  return out;
}

// IntervalHours and WarnWhenDue are not stored here: Maintenance takes them from the latest
// parameter block.
void TOperationsStore::SaveMaintenance(const TMaintenanceRegisters &m) {
  TStatement s(db_, "INSERT OR REPLACE INTO maintenance (unit, t, due_hours, due_date, "
                    "hour_meter_s) VALUES (?1, ?2, ?3, ?4, ?5)");
  s.Bind(1, static_cast<std::int64_t>(m.Unit)).Bind(2, m.TimeMs);
  s.Bind(3, static_cast<std::int64_t>(m.DueHours)).Bind(4, static_cast<std::int64_t>(m.DueDate));
  s.Bind(5, static_cast<std::int64_t>(m.HourMeterS));
  s.Run();
}

std::optional<TMaintenanceRegisters> TOperationsStore::Maintenance(std::uint8_t unit) {
  if (!HasTables())
    return std::nullopt;
  TStatement s(db_, "SELECT t, due_hours, due_date, hour_meter_s FROM maintenance WHERE unit = ?1");
  s.Bind(1, static_cast<std::int64_t>(unit));
  if (!s.Step())
    return std::nullopt;
  TMaintenanceRegisters m;
  m.Unit = unit;
  m.TimeMs = s.Int(0);
  m.DueHours = static_cast<std::uint16_t>(s.Int(1));
  m.DueDate = static_cast<std::uint16_t>(s.Int(2));
  m.HourMeterS = static_cast<std::uint32_t>(s.Int(3));
  // Register 447 stands at index 447 - 401 = 46, so the block needs at least 47 values; with a
  // shorter one or none both fields stay empty. INT64_MAX asks for the newest block whatever its
  // time.
  if (auto p = LatestParameters(unit, INT64_MAX); p && p->size() >= 47) {
    m.WarnWhenDue = (*p)[446 - 401] == 1;
    m.IntervalHours = (*p)[447 - 401];
  }
  return m;
}

std::optional<TProgress> TOperationsStore::Progress(std::uint8_t unit) {
  if (!HasTables())
    return std::nullopt;
  TStatement s(db_, "SELECT first, state, open_run, open_outage, awaiting_outage FROM "
                    "operations_progress WHERE unit = ?1");
  s.Bind(1, static_cast<std::int64_t>(unit));
  if (!s.Step())
    return std::nullopt;
  // Filled by position, so the SELECT must keep the field order of TProgress.
  return TProgress{s.Int(0), s.Text(1), OptionalInt(s, 2), OptionalInt(s, 3), OptionalInt(s, 4)};
}

void TOperationsStore::SaveProgress(std::uint8_t unit, const TProgress &p) {
  TStatement s(db_, "INSERT OR REPLACE INTO operations_progress (unit, first, state, open_run, "
                    "open_outage, awaiting_outage) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  s.Bind(1, static_cast<std::int64_t>(unit)).Bind(2, p.FirstMs).Bind(3, std::string_view(p.State));
  BindOptional(s, 4, p.OpenRun);
  BindOptional(s, 5, p.OpenOutage);
  BindOptional(s, 6, p.AwaitingOutage);
  s.Run();
}

std::optional<std::vector<std::uint16_t>> TOperationsStore::LatestParameters(std::uint8_t unit,
                                                                             std::int64_t atMs) {
  // Takes the newest block at or before atMs, the higher id winning between equal times. Only
  // blocks that start at 401 count, so callers can find a register at its number less 401.
  TStatement s(db_, "SELECT registers FROM parameter_snapshots WHERE unit = ?1 AND t <= ?2 AND "
                    "start_reg = 401 ORDER BY t DESC, id DESC LIMIT 1");
  s.Bind(1, static_cast<std::int64_t>(unit)).Bind(2, atMs);
  if (!s.Step())
    return std::nullopt;
  const auto blob = s.BlobView(0);
  std::vector<std::uint16_t> values;
  // Two bytes make one register, high byte first: 0x01 0x2C gives 300. A single byte left at the
  // end is dropped.
  for (std::size_t i = 0; i + 1 < blob.size(); i += 2)
    values.push_back(static_cast<std::uint16_t>(blob[i] << 8 | blob[i + 1]));
  return values;
}

std::optional<std::int64_t> TOperationsStore::FirstSampleMs(std::uint8_t unit) {
  TStatement s(db_, "SELECT min(t0) FROM samples WHERE unit = ?1");
  s.Bind(1, static_cast<std::int64_t>(unit));
  // min over no rows still yields one row, holding NULL, so the NULL check is what finds a unit
  // without samples.
  if (!s.Step() || s.IsNull(0))
    return std::nullopt;
  return s.Int(0);
}

TOperationsStore::TAllTime TOperationsStore::AllTime(std::uint8_t unit) {
  TAllTime t;
  if (!HasTables())
    return t;
  // One query serves both tables, and the first letter of the name picks the fields to fill. Open
  // rows are left out, and coalesce turns the NULL that sum gives over no rows into 0.
  for (const char *table : {"runs", "outages"}) {
    TStatement s(db_, std::string("SELECT count(*), coalesce(sum(end - start), 0) FROM ") + table +
                          " WHERE unit = ?1 AND end IS NOT NULL");
    s.Bind(1, static_cast<std::int64_t>(unit));
    s.Step();
    (table[0] == 'r' ? t.Runs : t.Outages) = s.Int(0);
    (table[0] == 'r' ? t.RunMs : t.OutageMs) = s.Int(1);
  }
  return t;
}

std::vector<std::uint8_t> TOperationsStore::Units() {
  std::set<std::uint8_t> units;
  {
    TStatement s(db_, "SELECT unit FROM units");
    while (s.Step())
      units.insert(static_cast<std::uint8_t>(s.Int(0)));
  }
  // Files written without the units table: each next unit through the tables' indexes, a
  // look-up per unit rather than a scan of a year of rows.
  for (const char *sql : {"SELECT min(unit) FROM aggregates WHERE unit > ?1",
                          "SELECT min(unit) FROM samples WHERE unit > ?1"}) {
    TStatement s(db_, sql);
    // Each step asks for the smallest unit above the last: with units 1 and 3 it finds 1, then 3,
    // then NULL and stops. Starting at -1 lets unit 0 be found.
    for (std::int64_t after = -1;;) {
      s.Bind(1, after);
      if (!s.Step() || s.IsNull(0))
        break;
      after = s.Int(0);
      units.insert(static_cast<std::uint8_t>(after));
      // SQLite refuses new bindings on a statement that has been stepped until it is reset.
      s.Reset();
    }
  }
  return {units.begin(), units.end()};
}

} // namespace operations
