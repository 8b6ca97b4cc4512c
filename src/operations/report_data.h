// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a report of one period shows, read from the operations log's tables: per unit its runs,
// outages, journal, the month's totals, the last test and the next service.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "operations/maintenance_status.h"
#include "operations/operation_records.h"
#include "operations/operations_log.h"

namespace operations {

class TOperationsStore;

struct TPeriod {
  std::int64_t FromMs = 0, ToMs = 0; // half-open, local month boundaries for a month
  std::string Caption;              // "dezembro de 2026"
  z48::TText CaptionText;           // the same, to translate
};
// "2026-12" as the local month; none when the text is not such a month.
std::optional<TPeriod> MonthPeriod(const std::string &text);

struct TTotals {
  std::int64_t RunMs = 0;
  double EnergyKWh = 0;
  int Runs = 0;
  int Outages = 0; // the brief ones included
  std::int64_t LongestOutageMs = 0;
  std::int64_t OutageMs = 0;
};
TTotals Totals(const std::vector<TRun> &runs, const std::vector<TOutage> &outages);

struct TUnitReport {
  std::uint8_t Unit = 0;
  std::string Name;
  std::vector<TRun> Runs;
  std::vector<TOutage> Outages;
  std::vector<TJournalEntry> Journal;
  TTotals Total;
  TTestStatus Test;
  std::optional<TMaintenanceStatus> Maintenance;
};

struct TReport {
  std::string Site;
  TPeriod Period;
  std::vector<TUnitReport> Units;
};

// `unit` 0: every unit of the file. `nowMs` for what is due.
TReport CollectReport(TOperationsStore &store, const std::vector<std::pair<std::uint8_t, std::string>> &units,
                      std::uint8_t unit, const TPeriod &period, std::int64_t nowMs,
                      const TTestCriteria &criteria = {}, const TDueSoon &dueSoon = {});

// "1 h 05 min", "42 s": durations as the tables show them.
std::string DurationText(std::int64_t ms);
// "01/12/2026 14:05:09" in local time.
std::string LocalText(std::int64_t ms);
// 12.5 as "12,5".
std::string DecimalText(double v, int decimals);

} // namespace operations
