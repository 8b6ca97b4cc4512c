// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows one unit through its readings and turns them into runs and outages. Samples carry
// the status word and decide alone; a minute known only by its aggregates (its samples dropped
// by retention) takes the changes from the events recorded in it and its measurements from the
// aggregate. A reading that comes after a silence longer than the gap limit continues what was
// open when it still holds (the gap counted), or closes it at that reading, marked.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "operations/operation_records.h"
#include "recording/records.h"
#include "recording/sample.h"

namespace operations {

struct TTrackerSettings {
  std::int64_t GapMs = 30000;           // silence that counts as a gap (lost contact, program down)
  std::int64_t BackToMainsWaitMs = 3600000; // after the mains returned, how long to wait for it
                                            // on load
};

// What one step produced.
struct TTrackerChanges {
  std::vector<TRun> ClosedRuns;
  std::vector<TOutage> ClosedOutages;
  std::vector<TOutage> UpdatedOutages; // closed before, now with the load back on the mains
};

class TUnitTracker {
public:
  TUnitTracker(std::uint8_t unit, TTrackerSettings settings);

  void TakeSample(const recording::TSample &sample, TTrackerChanges &out);
  // One minute known only by its aggregate, with the events recorded in it (in time order).
  void TakeMinute(const recording::TAggregate &minute,
                  std::span<const recording::TEventRecord> events, TTrackerChanges &out);

  // What is open, as the store keeps it between runs of the program (rows with no end).
  const std::optional<TRun> &OpenRun() const { return run_; }
  const std::optional<TOutage> &OpenOutage() const { return outage_; }
  const std::optional<TOutage> &AwaitingMains() const { return awaiting_; }
  void SetOpenRun(std::optional<TRun> run) { run_ = std::move(run); }
  void SetOpenOutage(std::optional<TOutage> outage) { outage_ = std::move(outage); }
  void SetAwaitingMains(std::optional<TOutage> outage) { awaiting_ = std::move(outage); }
  // The rest of the state as one line of text, and back (false: not ours, state left fresh).
  std::string SaveState() const;
  bool LoadState(const std::string &text);
  std::int64_t LastMs() const { return lastMs_; }

private:
  struct TLevels {
    bool Running = false, MainsOk = true, GenOk = false, GenOnLoad = false, MainsOnLoad = false;
    int Mode = 0; // 1 Off, 2 Manual, 3 Auto, 4 Test, 0 none
    int Alarm = 0;
  };
  void OpenRunAt(std::int64_t t);
  void CloseRunAt(std::int64_t t, bool gap, bool alarm, TTrackerChanges &out);
  void OpenOutageAt(std::int64_t t);
  void CloseOutageAt(std::int64_t t, TTrackerChanges &out);
  void NoteAlarm(int code);
  void AddMinute(const recording::TAggregate &a, std::int64_t from, std::int64_t to);

  std::uint8_t unit_;
  TTrackerSettings settings_;
  bool known_ = false;
  std::int64_t lastMs_ = 0;
  TLevels last_;
  double lastKw_ = 0;
  std::int64_t outageReadings_ = 0;
  std::optional<TRun> run_;
  std::optional<TOutage> outage_, awaiting_;
};

} // namespace operations
