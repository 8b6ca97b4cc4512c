// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recording's owner's half of the operations log: it reads what the recorder has written
// since it last looked (samples, and for minutes whose samples are gone their aggregates and
// events), follows each unit through it, and keeps runs, outages and where it has got to in
// tables of their own, so that a restart goes on from there: a run still open when the program
// stopped is continued, one that ended meanwhile is closed at the first reading after, with the
// gap counted.
//
//   operations::TOperationsOptions options;
//   options.Path = recorder.Path();
//   operations::TOperationsLog log(options);
//   for (const auto &e : log.Update(nowMs)) publish(e);   // every few seconds

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "operations/maintenance_status.h"
#include "operations/operation_records.h"
#include "operations/test_criteria.h"
#include "operations/unit_tracker.h"

namespace recording {
class TDatabase;
class THistoryReader;
} // namespace recording

namespace operations {

class TOperationsStore;

struct TOperationsOptions {
  std::string Path; // the recording file
  TTestCriteria Criteria;
  TDueSoon DueSoon;
  std::map<std::uint8_t, double> RatedKw; // per unit; a unit without one is not judged on load
  TTrackerSettings Tracker;
  // Readings newer than this are left for the next update (the recorder still writes them).
  std::chrono::milliseconds Settle{3000};
};

// What an update or a note brought, for the owner to publish.
struct TOperationsEvent {
  enum class TKind : std::uint8_t { okRunEnded, okOutageEnded, okTestPassed, okTestFailed,
                                    okMaintenanceDue };
  TKind Kind = TKind::okRunEnded;
  std::uint8_t Unit = 0;
  std::int64_t TimeMs = 0;
  std::optional<TRun> Run;
  std::optional<TOutage> Outage;
  std::optional<TMaintenanceStatus> Maintenance;
};
// "run_ended", "outage_ended", "test_passed", "test_failed", "maintenance_due".
const char *EventName(TOperationsEvent::TKind kind);

class TOperationsLog {
public:
  // Opens the file read-write (creating and migrating it as the recorder does). Raises
  // recording::ESqliteError, std::runtime_error for a file newer than this program.
  explicit TOperationsLog(TOperationsOptions options);
  ~TOperationsLog();
  TOperationsLog(const TOperationsLog &) = delete;
  TOperationsLog &operator=(const TOperationsLog &) = delete;

  // Takes what was recorded since the last update, up to `nowMs` less the settling time.
  // Raises recording::ESqliteError (a busy or full file: the next update tries again from
  // where the last one that succeeded stopped).
  std::vector<TOperationsEvent> Update(std::int64_t nowMs);

  // The owner's latest live block of a unit: its registers 47 and 58 and the hour meter. Stored
  // when they change (the hour meter at most every ten minutes); a maintenance_due event when
  // the service falls due soon.
  // `stored`, when given, receives the status whenever the registers were stored (changed).
  std::vector<TOperationsEvent> NoteMaintenance(const TMaintenanceRegisters &regs,
                                                std::optional<TMaintenanceStatus> *stored = nullptr);

  void SetRatedKw(std::uint8_t unit, double kw);
  void SetCriteria(const TTestCriteria &criteria) { options_.Criteria = criteria; }
  const TOperationsOptions &Options() const { return options_; }
  // The operator counts a closed run as the periodic test (or no longer); it is judged again.
  // Returns the run as stored, none when there is no such closed run.
  std::optional<TRun> MarkAsTest(std::int64_t runId, bool marked);
  std::int64_t AddJournalEntry(TJournalEntry entry);

  TOperationsStore &Store() { return *store_; }

private:
  struct TUnitState;
  TUnitState &Unit(std::uint8_t unit);
  void UpdateUnit(std::uint8_t unit, std::int64_t toMs, std::vector<TOperationsEvent> &out);
  void Judge(TRun &run);
  void Persist(TUnitState &u, const TTrackerChanges &changes, std::vector<TOperationsEvent> &out);

  TOperationsOptions options_;
  std::unique_ptr<recording::TDatabase> db_;
  std::unique_ptr<recording::THistoryReader> reader_;
  std::unique_ptr<TOperationsStore> store_;
  std::map<std::uint8_t, std::unique_ptr<TUnitState>> units_;
  std::map<std::uint8_t, TMaintenanceRegisters> maintenance_;
  std::map<std::uint8_t, bool> dueSoon_;
  std::int64_t lastUnitScan_ = 0;
  std::vector<std::uint8_t> knownUnits_;
};

// The test state of a unit at `nowMs`: the last passed test and whether the next is overdue
// (none passed within the criteria's time, and the unit recorded at least that long).
struct TTestStatus {
  std::optional<TRun> LastPassed;
  bool Overdue = false;
};
TTestStatus TestStatus(TOperationsStore &store, std::uint8_t unit, std::int64_t nowMs,
                       const TTestCriteria &criteria);

} // namespace operations
