// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations log's tables in the recording file, read and written as plain values. Spans
// are half-open on the start time (from <= start < to); unit 0 is every unit. A file from before
// the tables existed reads as empty (a reader never migrates a file).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "operations/operation_records.h"

namespace recording {
class TDatabase;
}

namespace operations {

struct TProgress {
  std::int64_t FirstMs = 0; // the first reading taken
  std::string State;        // the tracker's state line
  std::optional<std::int64_t> OpenRun, OpenOutage, AwaitingOutage; // row ids
};

class TOperationsStore {
public:
  // `db` outlives the store. Raises recording::ESqliteError.
  explicit TOperationsStore(recording::TDatabase &db);

  bool HasTables();

  // Inserts (Id 0; Id is set) or replaces the row.
  void SaveRun(TRun &run);
  void SaveOutage(TOutage &outage);
  std::optional<TRun> Run(std::int64_t id);
  std::optional<TOutage> Outage(std::int64_t id);
  std::vector<TRun> Runs(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<TOutage> Outages(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  // The latest run judged passed, ended before `beforeMs`.
  std::optional<TRun> LastPassedTest(std::uint8_t unit, std::int64_t beforeMs);

  std::int64_t AddJournalEntry(TJournalEntry &entry);
  std::vector<TJournalEntry> Journal(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);

  void SaveMaintenance(const TMaintenanceRegisters &regs); // without 446/447: those are read
  // The registers as last saved, with 446 and 447 from the unit's latest parameter block.
  std::optional<TMaintenanceRegisters> Maintenance(std::uint8_t unit);

  std::optional<TProgress> Progress(std::uint8_t unit);
  void SaveProgress(std::uint8_t unit, const TProgress &progress);

  // The latest parameter block read from 401 at or before `atMs` (values from 401 on).
  std::optional<std::vector<std::uint16_t>> LatestParameters(std::uint8_t unit,
                                                             std::int64_t atMs);
  // The first time of the unit's samples still in the file (retention drops the oldest).
  std::optional<std::int64_t> FirstSampleMs(std::uint8_t unit);
  // Closed runs and outages of `unit` since the log began: count and total time.
  struct TAllTime {
    std::int64_t Runs = 0, RunMs = 0, Outages = 0, OutageMs = 0;
  };
  TAllTime AllTime(std::uint8_t unit);
  // Units with samples, aggregates or rows of ours.
  std::vector<std::uint8_t> Units();

private:
  recording::TDatabase &db_;
};

} // namespace operations
