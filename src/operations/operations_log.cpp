// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/operations_log.h"

#include <algorithm>

#include "operations/operations_store.h"
#include "recording/history_reader.h"
#include "recording/schema.h"
#include "recording/sqlite_db.h"

namespace operations {

namespace {

// Follows each recorded unit from where it last stopped, turning new readings into stored runs and
// outages and into events for the owner. Update opens one transaction and calls UpdateUnit per
// unit, which feeds the tracker and has Persist write the rows before the progress is saved. Unit
// restores a tracker from that progress, so rows and progress must be committed together.
// Maintenance and test marks come in by their own calls, on the same store.
constexpr std::int64_t kMinuteMs = 60000;
// Rounds down to the minute, also below zero: 125000 gives 120000, and -1 gives -60000 where a
// plain remainder would give 0.
std::int64_t MinuteOf(std::int64_t ms) { return ms - ((ms % kMinuteMs) + kMinuteMs) % kMinuteMs; }

} // namespace

const char *EventName(TOperationsEvent::TKind kind) {
  switch (kind) {
  case TOperationsEvent::TKind::okRunEnded:
    return "run_ended";
  case TOperationsEvent::TKind::okOutageEnded:
    return "outage_ended";
  case TOperationsEvent::TKind::okTestPassed:
    return "test_passed";
  case TOperationsEvent::TKind::okTestFailed:
    return "test_failed";
  case TOperationsEvent::TKind::okMaintenanceDue:
    return "maintenance_due";
  }
  return "";
}

struct TOperationsLog::TUnitState {
  TUnitState(std::uint8_t unit, TTrackerSettings settings) : Tracker(unit, settings) {}
  TUnitTracker Tracker;
  TProgress Progress;
  bool Started = false; // a reading taken, ever
};

TOperationsLog::TOperationsLog(TOperationsOptions options) : options_(std::move(options)) {
  db_ = std::make_unique<recording::TDatabase>(options_.Path,
                                               recording::TDatabase::TMode::dmReadWriteCreate);
  db_->SetBusyTimeout(2000); // the recorder writes the same file from its own connection
  // WAL lets other connections go on reading while this one holds its write transaction in Update.
  db_->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  recording::MigrateSchema(*db_);
  reader_ = std::make_unique<recording::THistoryReader>(options_.Path);
  store_ = std::make_unique<TOperationsStore>(*db_);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
TOperationsLog::~TOperationsLog() = default;

void TOperationsLog::SetRatedKw(std::uint8_t unit, double kw) { options_.RatedKw[unit] = kw; }

// Builds the state of a unit on first use, and again after a failed update. Without saved
// progress, or when the tracker does not accept the saved state, Started stays false and
// UpdateUnit reads the history from 0.
TOperationsLog::TUnitState &TOperationsLog::Unit(std::uint8_t unit) {
  auto &slot = units_[unit];
  if (slot)
    return *slot;
  slot = std::make_unique<TUnitState>(unit, options_.Tracker);
  TUnitState &u = *slot;
  if (auto p = store_->Progress(unit); p && u.Tracker.LoadState(p->State)) {
    u.Progress = *p;
    u.Started = true;
    // The open rows are read back by id, so that later saves replace them instead of adding new
    // ones.
    if (p->OpenRun)
      u.Tracker.SetOpenRun(store_->Run(*p->OpenRun));
    if (p->OpenOutage)
      u.Tracker.SetOpenOutage(store_->Outage(*p->OpenOutage));
    if (p->AwaitingOutage)
      u.Tracker.SetAwaitingMains(store_->Outage(*p->AwaitingOutage));
  }
  return u;
}

// A run that is open or is no test loses any earlier verdict, which is how unmarking one in
// MarkAsTest clears its result.
void TOperationsLog::Judge(TRun &run) {
  if (!run.IsTest() || run.EndMs == 0) {
    run.Test = TTestResult::trNone;
    run.TestReasons.clear();
    return;
  }
  std::optional<TGeneratorLimits> limits;
  // The limits are those in force when the run ended, not the latest ones.
  if (auto p = store_->LatestParameters(run.Unit, run.EndMs))
    limits = LimitsFromParameters(401, *p);
  const auto rated = options_.RatedKw.find(run.Unit);
  const TVerdict v = JudgeTest(run, options_.Criteria,
                               rated == options_.RatedKw.end() ? 0.0 : rated->second, limits);
  run.Test = v.Result;
  run.TestReasons = v.Reasons;
}

// Closed outages are saved before the updated and awaiting ones, whose ids may have to be looked
// up in outageIds. The progress is filled last, when the open rows have their ids.
void TOperationsLog::Persist(TUnitState &u, const TTrackerChanges &changes,
                             std::vector<TOperationsEvent> &out) {
  TUnitTracker &t = u.Tracker;
  // Rows opened and closed within this update get their ids here; what the tracker still holds
  // of them (an outage waiting for the load back on the mains) is matched by its start.
  std::map<std::int64_t, std::int64_t> outageIds;
  for (TRun run : changes.ClosedRuns) {
    Judge(run);
    store_->SaveRun(run);
    out.push_back({TOperationsEvent::TKind::okRunEnded, run.Unit, run.EndMs, run, {}, {}});
    if (run.Test != TTestResult::trNone)
      out.push_back({run.Test == TTestResult::trPassed ? TOperationsEvent::TKind::okTestPassed
                                                        : TOperationsEvent::TKind::okTestFailed,
                     run.Unit, run.EndMs, run, {}, {}});
  }
  for (TOutage o : changes.ClosedOutages) {
    store_->SaveOutage(o);
    outageIds[o.StartMs] = o.Id;
    out.push_back({TOperationsEvent::TKind::okOutageEnded, o.Unit, o.EndMs, {}, o, {}});
  }
  for (TOutage o : changes.UpdatedOutages) {
    if (o.Id == 0)
      o.Id = outageIds[o.StartMs];
    store_->SaveOutage(o);
  }
  if (t.OpenRun()) {
    // An open run is written at each update that took readings. Handing the copy back gives the
    // tracker the row id; without it the next update would insert a second row for the same run.
    TRun run = *t.OpenRun();
    store_->SaveRun(run);
    t.SetOpenRun(run);
  }
  if (t.OpenOutage()) {
    TOutage o = *t.OpenOutage();
    store_->SaveOutage(o);
    t.SetOpenOutage(o);
  }
  if (t.AwaitingMains() && t.AwaitingMains()->Id == 0) {
    TOutage o = *t.AwaitingMains();
    o.Id = outageIds[o.StartMs];
    t.SetAwaitingMains(o);
  }
  u.Progress.State = t.SaveState();
  u.Progress.OpenRun = t.OpenRun() ? std::optional(t.OpenRun()->Id) : std::nullopt;
  u.Progress.OpenOutage = t.OpenOutage() ? std::optional(t.OpenOutage()->Id) : std::nullopt;
  u.Progress.AwaitingOutage =
      t.AwaitingMains() ? std::optional(t.AwaitingMains()->Id) : std::nullopt;
}

void TOperationsLog::UpdateUnit(std::uint8_t unit, std::int64_t toMs,
                                std::vector<TOperationsEvent> &out) {
  TUnitState &u = Unit(unit);
  TUnitTracker &t = u.Tracker;
  const std::int64_t from = u.Started ? t.LastMs() : 0;
  if (from >= toMs)
    return;
  TTrackerChanges changes;
  const std::optional<std::int64_t> firstSample = store_->FirstSampleMs(unit);
  // Minutes whose samples retention has dropped: their aggregates, with the events in them.
  const std::int64_t samplesFrom = firstSample ? MinuteOf(*firstSample) : MinuteOf(toMs);
  // With no samples and toMs at 10:05:30, samplesFrom is 10:05 and the bound 10:04, so the minute
  // still being filled stays out.
  const std::int64_t minutesTo = std::min(samplesFrom, MinuteOf(toMs) - kMinuteMs);
  bool took = false;
  if (from < minutesTo) {
    const auto events = reader_->Events(unit, from, minutesTo + kMinuteMs);
    // This index moves through the events once, alongside the aggregates, so both must come in
    // time order. An aggregate of 10:02 gets the events from 10:02:00 up to, but not including,
    // 10:03:00.
    std::size_t next = 0;
    reader_->ForEachAggregate(unit, from, minutesTo, [&](const recording::TAggregate &a) {
      while (next < events.size() && events[next].TimeMs < a.MinuteMs)
        ++next; // in a minute with no aggregate: the unit was not answering
      std::size_t end = next;
      while (end < events.size() && events[end].TimeMs < a.MinuteMs + kMinuteMs)
        ++end;
      t.TakeMinute(a, std::span(events).subspan(next, end - next), changes);
      next = end;
      took = true;
    });
  }
  if (firstSample)
    reader_->ForEachSample(unit, std::max(from, samplesFrom), toMs,
                           [&](const recording::TSample &s) {
                             t.TakeSample(s, changes);
                             took = true;
                           });
  if (!took)
    return;
  if (!u.Started) {
    u.Started = true;
    u.Progress.FirstMs = from == 0 ? std::min(samplesFrom, firstSample.value_or(samplesFrom))
                                   : from;
  }
  Persist(u, changes, out);
  store_->SaveProgress(unit, u.Progress);
}

std::vector<TOperationsEvent> TOperationsLog::Update(std::int64_t nowMs) {
  std::vector<TOperationsEvent> out;
  if (knownUnits_.empty() || nowMs - lastUnitScan_ >= kMinuteMs) {
    knownUnits_ = store_->Units();
    lastUnitScan_ = nowMs;
  }
  const std::int64_t toMs = nowMs - options_.Settle.count();
  recording::TTransaction transaction(*db_);
  try {
    // The commit comes after the last unit, so a failure in one holds back the rows of the others
    // too, and the events gathered so far are not returned.
    for (std::uint8_t unit : knownUnits_)
      UpdateUnit(unit, toMs, out);
    transaction.Commit();
  } catch (...) {
    // What the trackers took is not in the file: start again from it at the next update.
    units_.clear();
    throw;
  }
  return out;
}

std::vector<TOperationsEvent> TOperationsLog::NoteMaintenance(const TMaintenanceRegisters &regs,
                                                              std::optional<TMaintenanceStatus> *stored) {
  std::vector<TOperationsEvent> out;
  auto known = maintenance_.find(regs.Unit);
  // The hour meter alone counts after 600 s: with 3600 stored, 4100 is passed over and 4200 is
  // stored. A lower reading is stored at once, as is the first one after a start.
  const bool changed = known == maintenance_.end() || known->second.DueHours != regs.DueHours ||
                       known->second.DueDate != regs.DueDate ||
                       regs.HourMeterS >= known->second.HourMeterS + 600 ||
                       regs.HourMeterS < known->second.HourMeterS;
  if (!changed)
    return out;
  store_->SaveMaintenance(regs);
  maintenance_[regs.Unit] = regs;
  auto full = store_->Maintenance(regs.Unit);
  const TMaintenanceStatus status =
      MaintenanceStatus(full ? *full : regs, regs.TimeMs, options_.DueSoon);
  if (stored)
    *stored = status;
  // The event marks the step to due soon and comes again only after the status has gone back in
  // between. The flag lives in memory, so a restart announces a service still due once more.
  bool &was = dueSoon_[regs.Unit];
  if (status.DueSoon && !was)
    out.push_back({TOperationsEvent::TKind::okMaintenanceDue, regs.Unit, regs.TimeMs, {}, {}, status});
  was = status.DueSoon;
  return out;
}

std::optional<TRun> TOperationsLog::MarkAsTest(std::int64_t runId, bool marked) {
  auto run = store_->Run(runId);
  // An open run is refused: Persist writes it from the tracker's copy, which would overwrite the
  // mark.
  if (!run || run->EndMs == 0)
    return std::nullopt;
  run->MarkedTest = marked;
  Judge(*run);
  store_->SaveRun(*run);
  return run;
}

std::int64_t TOperationsLog::AddJournalEntry(TJournalEntry entry) {
  return store_->AddJournalEntry(entry);
}

TTestStatus TestStatus(TOperationsStore &store, std::uint8_t unit, std::int64_t nowMs,
                       const TTestCriteria &criteria) {
  TTestStatus s;
  // LastPassedTest takes ends strictly before its bound, so the + 1 lets in a test that ended at
  // nowMs.
  s.LastPassed = store.LastPassedTest(unit, nowMs + 1);
  const std::int64_t limit =
      std::chrono::duration_cast<std::chrono::milliseconds>(criteria.OverdueAfter).count();
  if (s.LastPassed) {
    s.Overdue = nowMs - s.LastPassed->EndMs > limit;
  } else if (auto p = store.Progress(unit)) {
    // A unit with neither a passed test nor progress stays not overdue.
    s.Overdue = nowMs - p->FirstMs > limit;
  }
  return s;
}

} // namespace operations
