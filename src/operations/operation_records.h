// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows the operations log keeps: runs, outages, the service journal and the maintenance
// the controller announces. Times are Unix ms; quantities in the units of their names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace operations {

enum class TRunCause : std::uint8_t { rcUnknown, rcMainsFailure, rcTest, rcManual };
enum class TRunEnd : std::uint8_t { reRunning, reStop, reAlarm, reMainsReturned, reLostContact };
enum class TTestResult : std::uint8_t { trNone, trPassed, trFailed };

// Stable names, as the tables and the events carry them ("mains_failure", "lost_contact").
const char *CauseName(TRunCause cause);
const char *EndName(TRunEnd end);
const char *ResultName(TTestResult result);
TRunCause CauseFromName(const std::string &name);
TRunEnd EndFromName(const std::string &name);
TTestResult ResultFromName(const std::string &name);
// Portuguese captions for tables and reports ("Falta de rede", "Contato perdido"): sources
// translated in the context kOperationsTextContext where they are shown.
inline constexpr const char *kOperationsTextContext = "operations";
const char *CauseCaption(TRunCause cause);
const char *EndCaption(TRunEnd end);

// A range seen while the generator delivered; none until it has.
struct TRange {
  std::optional<double> Min, Max;
  void Take(double v);
  void Take(const TRange &other);
  bool operator==(const TRange &) const = default;
};

// One engine run, from the engine started to the engine stopped.
struct TRun {
  std::int64_t Id = 0; // row id once stored
  std::uint8_t Unit = 0;
  std::int64_t StartMs = 0;
  std::int64_t EndMs = 0; // 0 while running
  TRunCause Cause = TRunCause::rcUnknown;
  TRunEnd End = TRunEnd::reRunning;
  double EnergyKWh = 0;
  std::int64_t OnLoadMs = 0;
  std::optional<double> MaxWaterC, MinOilBar, MaxCurrentA;
  TRange GenVoltage; // phase to neutral, registers 11-13
  TRange GenFrequency;
  std::vector<int> Alarms;  // codes raised meanwhile, in order, each once
  std::int64_t GapMs = 0;   // time without readings inside the run (the program down, no answer)
  bool TestMode = false;    // the controller was in mode Test at some time of the run
  bool MarkedTest = false;  // the operator counts it as the periodic test
  TTestResult Test = TTestResult::trNone;
  std::string TestReasons; // what failed (or was not judged), "; " apart, Portuguese

  std::int64_t DurationMs() const { return EndMs > StartMs ? EndMs - StartMs : 0; }
  bool IsTest() const { return TestMode || MarkedTest; }
  bool operator==(const TRun &) const = default;
};

// One mains failure, to the mains back.
struct TOutage {
  std::int64_t Id = 0;
  std::uint8_t Unit = 0;
  std::int64_t StartMs = 0;
  std::int64_t EndMs = 0; // 0 while the mains is out
  // Seen by one reading only: its length is not known ("breve").
  bool Brief = false;
  // From the failure to the generator on load; none when it never took the load.
  std::optional<std::int64_t> TransferMs;
  // From the mains back to the load on the mains again; none until seen.
  std::optional<std::int64_t> BackToMainsMs;
  std::int64_t GapMs = 0;
  std::int64_t DurationMs() const { return EndMs > StartMs ? EndMs - StartMs : 0; }
  bool operator==(const TOutage &) const = default;
};

struct TJournalEntry {
  std::int64_t Id = 0;
  std::uint8_t Unit = 0;
  std::int64_t TimeMs = 0;
  std::optional<std::int64_t> HourMeterS; // the hour meter at the time, when known
  std::string Who;
  std::string What;
  std::optional<std::int64_t> SnapshotId; // a parameter snapshot of the recording
  bool operator==(const TJournalEntry &) const = default;
};

// What the controller says of its next service: registers 47 and 58 of its latest live block
// with the hour meter, and registers 446 and 447 of its latest parameter block.
struct TMaintenanceRegisters {
  std::uint8_t Unit = 0;
  std::int64_t TimeMs = 0;
  std::uint16_t DueHours = 0; // register 47
  std::uint16_t DueDate = 0;  // register 58, packed
  std::uint32_t HourMeterS = 0;
  std::optional<std::uint16_t> IntervalHours; // 447
  std::optional<bool> WarnWhenDue;            // 446: 1 yes, 2 no
  bool operator==(const TMaintenanceRegisters &) const = default;
};

} // namespace operations
