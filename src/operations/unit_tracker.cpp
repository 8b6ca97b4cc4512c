// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/unit_tracker.h"

#include <algorithm>
#include <sstream>

namespace operations {

using recording::TChannel;

namespace {

// Follows one unit through time and turns its readings into runs and outages. Live data comes
// through TakeSample, and stored minutes with their events through TakeMinute; both update the
// same last known state, open run and open outage, and put what they finish into TTrackerChanges.
// Input must arrive in time order, as anything older than the last reading is skipped. A closed
// outage may stay in `awaiting_` until the load is seen back on the mains, and is then reported a
// second time as updated.
constexpr double kRunningRpm = 100; // as the line service's events decide

// The mode of a status word: the highest of bits 4 to 7, as the panel decodes it.
int ModeOf(std::int64_t status) {
  // Later bits overwrite earlier ones: with bits 4 and 6 set, mode becomes 1 and then 3. With none
  // set it stays 0.
  int mode = 0;
  for (int bit = 4; bit <= 7; ++bit)
    if ((status >> bit) & 1)
      mode = bit - 3;
  return mode;
}

// The raw value is in tenths of a kilowatt: 125 is 12.5 kW.
double Kw(std::int64_t raw) { return static_cast<double>(raw) / 10.0; }

// A sensor reading the controller's own display would show as 0 (a broken sensor) says nothing.
bool ValidOil(double raw) { return raw >= 0 && raw <= 1000; }
bool ValidWater(double raw) { return raw >= 0 && raw <= 250; }

} // namespace

TUnitTracker::TUnitTracker(std::uint8_t unit, TTrackerSettings settings)
    : unit_(unit), settings_(settings) {}

// Reads the cause from `last_`, so callers must bring that up to date first. Failed mains outrank
// the mode: an engine starting in mode 4 with the mains down is put down to the failure, though
// TestMode is still set.
void TUnitTracker::OpenRunAt(std::int64_t t) {
  TRun r;
  r.Unit = unit_;
  r.StartMs = t;
  if (!last_.MainsOk)
    r.Cause = TRunCause::rcMainsFailure;
  else if (last_.Mode == 4)
    r.Cause = TRunCause::rcTest;
  else if (last_.Mode == 2)
    r.Cause = TRunCause::rcManual;
  r.TestMode = last_.Mode == 4;
  run_ = r;
  // Has to follow the assignment to `run_`, since NoteAlarm does nothing without an open run.
  if (last_.Alarm != 0)
    NoteAlarm(last_.Alarm);
}

// Needs an open run. Lost contact outranks an alarm, and an alarm outranks the mains' return,
// because after a gap the real moment and cause of the stop are unknown. `last_` must already hold
// the state at the stop.
void TUnitTracker::CloseRunAt(std::int64_t t, bool gap, bool alarm, TTrackerChanges &out) {
  TRun r = *run_;
  run_.reset();
  r.EndMs = std::max(t, r.StartMs);
  if (gap)
    r.End = TRunEnd::reLostContact;
  else if (alarm)
    r.End = TRunEnd::reAlarm;
  else if (r.Cause == TRunCause::rcMainsFailure && last_.MainsOk)
    r.End = TRunEnd::reMainsReturned;
  else
    r.End = TRunEnd::reStop;
  out.ClosedRuns.push_back(std::move(r));
}

// The count starts at 0 because TakeSample adds the opening reading itself later in the same call.
void TUnitTracker::OpenOutageAt(std::int64_t t) {
  TOutage o;
  o.Unit = unit_;
  o.StartMs = t;
  outage_ = o;
  outageReadings_ = 0;
  awaiting_.reset(); // a new failure before the load went back: that one will not any more
}

// Needs an open outage. It is brief when exactly one reading saw it: mains down at one sample and
// back at the next leaves the count at 1.
void TUnitTracker::CloseOutageAt(std::int64_t t, TTrackerChanges &out) {
  TOutage o = *outage_;
  outage_.reset();
  o.EndMs = std::max(t, o.StartMs);
  o.Brief = outageReadings_ == 1;
  // The load is already on the mains, so there is nothing to wait for. The 0 counts as a known
  // value, and the test below then leaves `awaiting_` alone.
  if (last_.MainsOnLoad)
    o.BackToMainsMs = 0;
  out.ClosedOutages.push_back(o);
  if (!o.BackToMainsMs)
    awaiting_ = o;
}

// Keeps each code once, in the order first seen; 0 means no alarm.
void TUnitTracker::NoteAlarm(int code) {
  if (run_ && code != 0 && std::find(run_->Alarms.begin(), run_->Alarms.end(), code) == run_->Alarms.end())
    run_->Alarms.push_back(code);
}

// Credits the time since the last reading to the old state, then takes over the new state, and
// only then opens or closes runs and outages.
void TUnitTracker::TakeSample(const recording::TSample &s, TTrackerChanges &out) {
  const auto v = [&](TChannel c) { return s.Values[c]; };
  const std::int64_t t = s.TimeMs;
  if (known_ && t <= lastMs_)
    return; // already taken (a restart reads from where it stopped)
  const bool gap = known_ && t - lastMs_ > settings_.GapMs;
  const std::int64_t dt = known_ ? t - lastMs_ : 0;

  TLevels now;
  const std::int64_t status = v(recording::chStatusWord);
  now.Running = static_cast<double>(v(recording::chEngineSpeed)) > kRunningRpm;
  now.MainsOk = status & 1;
  now.GenOk = status & 2;
  now.MainsOnLoad = status & 4;
  now.GenOnLoad = status & 8;
  now.Mode = ModeOf(status);
  now.Alarm = static_cast<int>(v(recording::chAlarmCode));

  // The interval ending now belongs to the previous reading's power and load state, so this must
  // run before `last_` and `lastKw_` are replaced. 36 kW over 1000 ms adds 0.01 kWh. Negative
  // power adds nothing, and a gap counts only as gap time.
  if (run_) {
    if (gap) {
      run_->GapMs += dt;
    } else {
      run_->EnergyKWh += std::max(0.0, lastKw_) * static_cast<double>(dt) / 3.6e6;
      if (last_.GenOnLoad)
        run_->OnLoadMs += dt;
    }
  }
  if (outage_ && gap)
    outage_->GapMs += dt;

  // Kept because an alarm that has just cleared still explains a stop seen in this sample.
  const TLevels before = last_;
  last_ = now;
  lastKw_ = Kw(v(recording::chActivePower));
  lastMs_ = t;
  known_ = true;

  // The run.
  if (run_ && !now.Running)
    CloseRunAt(t, gap, now.Alarm != 0 || before.Alarm != 0, out);
  else if (!run_ && now.Running)
    OpenRunAt(t);
  // Also reached by the sample that opened the run, so its readings count from the first one.
  if (run_) {
    run_->TestMode = run_->TestMode || now.Mode == 4;
    NoteAlarm(now.Alarm);
    const double water = static_cast<double>(v(recording::chWaterTemperature));
    if (ValidWater(water))
      run_->MaxWaterC = std::max(run_->MaxWaterC.value_or(water), water);
    const double current = static_cast<double>(
        std::max({v(recording::chCurrentL1), v(recording::chCurrentL2), v(recording::chCurrentL3)}));
    run_->MaxCurrentA = std::max(run_->MaxCurrentA.value_or(current), current);
    if (now.GenOk) {
      // At speed: the run-up and run-down say nothing of the set's pressure and output.
      const double oil = static_cast<double>(v(recording::chOilPressure));
      // Raw pressure is in hundredths of a bar: 350 is 3.5 bar.
      if (ValidOil(oil))
        run_->MinOilBar = std::min(run_->MinOilBar.value_or(oil / 100.0), oil / 100.0);
      for (TChannel c : {recording::chGenVoltageUN, recording::chGenVoltageVN,
                         recording::chGenVoltageWN})
        run_->GenVoltage.Take(static_cast<double>(v(c)));
      run_->GenFrequency.Take(static_cast<double>(v(recording::chGenFrequency)) / 10.0);
    }
  } else if (before.Alarm == 0 && now.Alarm != 0 && !out.ClosedRuns.empty() &&
             out.ClosedRuns.back().EndMs == t) {
    // The alarm that stopped it shows with the engine already down.
    auto &closed = out.ClosedRuns.back();
    // The run is closed, so NoteAlarm can no longer reach it and the check for a repeated code is
    // made here.
    if (std::find(closed.Alarms.begin(), closed.Alarms.end(), now.Alarm) == closed.Alarms.end())
      closed.Alarms.push_back(now.Alarm);
  }

  // The outage.
  if (!outage_ && !now.MainsOk) {
    OpenOutageAt(t);
  } else if (outage_ && now.MainsOk) {
    CloseOutageAt(t, out);
  }
  // Transfer time is set once, at the first reading with the generator on load, so later switching
  // does not change it.
  if (outage_) {
    ++outageReadings_;
    if (now.GenOnLoad && !outage_->TransferMs)
      outage_->TransferMs = t - outage_->StartMs;
  }
  // The sample that closed the outage has t equal to EndMs and is passed over, as CloseOutageAt
  // already looked at the contactor. Once the wait has run out, the return time stays unset.
  if (awaiting_ && now.MainsOk) {
    if (now.MainsOnLoad && t > awaiting_->EndMs) {
      awaiting_->BackToMainsMs = t - awaiting_->EndMs;
      out.UpdatedOutages.push_back(*awaiting_);
      awaiting_.reset();
    } else if (t - awaiting_->EndMs > settings_.BackToMainsWaitMs) {
      awaiting_.reset();
    }
  }
}

// Adds the part of a minute from `from` to `to` to the open run, using the minute's mean power: 60
// kW over 30000 ms is 0.5 kWh. Maxima are those of the whole minute, even when the run covers only
// part of it.
void TUnitTracker::AddMinute(const recording::TAggregate &a, std::int64_t from, std::int64_t to) {
  if (!run_ || to <= from)
    return;
  const auto &val = a.Values;
  const double ms = static_cast<double>(to - from);
  run_->EnergyKWh += std::max(0.0, val[recording::chActivePower].Mean / 10.0) * ms / 3.6e6;
  if (last_.GenOnLoad)
    run_->OnLoadMs += to - from;
  if (ValidWater(val[recording::chWaterTemperature].Max))
    run_->MaxWaterC = std::max(run_->MaxWaterC.value_or(0), val[recording::chWaterTemperature].Max);
  for (TChannel c : {recording::chCurrentL1, recording::chCurrentL2, recording::chCurrentL3})
    run_->MaxCurrentA = std::max(run_->MaxCurrentA.value_or(0), val[c].Max);
  // A whole minute at speed: its means stand for the set's output (its min and max would hold
  // the run-up).
  if (val[recording::chEngineSpeed].Min > kRunningRpm) {
    if (ValidOil(val[recording::chOilPressure].Min))
      run_->MinOilBar = std::min(run_->MinOilBar.value_or(1e9),
                                 val[recording::chOilPressure].Min / 100.0);
    for (TChannel c : {recording::chGenVoltageUN, recording::chGenVoltageVN,
                       recording::chGenVoltageWN})
      run_->GenVoltage.Take(val[c].Mean);
    run_->GenFrequency.Take(val[recording::chGenFrequency].Mean / 10.0);
  }
}

// Replays a stored minute by walking its events and crediting the stretch before each one. The
// events must be in time order, or a stretch would be counted twice.
void TUnitTracker::TakeMinute(const recording::TAggregate &a,
                              std::span<const recording::TEventRecord> events,
                              TTrackerChanges &out) {
  const std::int64_t start = a.MinuteMs, end = a.MinuteMs + 60000;
  // A minute that began before the last reading is left out whole, so time already counted is not
  // added again.
  if (known_ && start < lastMs_)
    return;
  const bool gap = known_ && start - lastMs_ > settings_.GapMs;
  if (gap) {
    if (run_)
      run_->GapMs += start - lastMs_;
    if (outage_)
      outage_->GapMs += start - lastMs_;
  }
  known_ = true;
  std::int64_t from = start;
  for (const auto &e : events) {
    // Keeps an event inside its minute, so that no stretch reaches beyond it.
    const std::int64_t t = std::clamp(e.TimeMs, start, end - 1);
    // What the minute held up to this change, in the state before it.
    if (run_)
      AddMinute(a, std::max(from, run_->StartMs), t);
    from = t;
    if (e.Kind == "engine_started" && !run_) {
      // The cause comes from the events already replayed: a mains failure earlier in the same
      // minute makes this a mains failure run.
      OpenRunAt(t);
    } else if (e.Kind == "engine_stopped" && run_) {
      CloseRunAt(t, false, last_.Alarm != 0, out);
    } else if (e.Kind == "mains_failed" && !outage_) {
      last_.MainsOk = false;
      OpenOutageAt(t);
      outageReadings_ = 2; // its length is known from the events
    } else if (e.Kind == "mains_returned") {
      last_.MainsOk = true;
      if (outage_)
        CloseOutageAt(t, out);
    } else if (e.Kind == "generator_on_load") {
      last_.GenOnLoad = true;
      if (outage_ && !outage_->TransferMs)
        outage_->TransferMs = t - outage_->StartMs;
    } else if (e.Kind == "generator_off_load") {
      last_.GenOnLoad = false;
    } else if (e.Kind == "mode_changed") {
      last_.Mode = static_cast<int>(e.Code);
      if (run_)
        run_->TestMode = run_->TestMode || last_.Mode == 4;
    } else if (e.Kind == "alarm_raised") {
      last_.Alarm = static_cast<int>(e.Code);
      NoteAlarm(last_.Alarm);
      // An alarm raised less than 10 s after the stop is given to the run just closed, if that run
      // has none yet and was closed into the same `out`.
      if (!run_ && !out.ClosedRuns.empty() && t - out.ClosedRuns.back().EndMs < 10000) {
        auto &closed = out.ClosedRuns.back();
        if (closed.Alarms.empty())
          closed.Alarms.push_back(last_.Alarm);
      }
    } else if (e.Kind == "alarm_cleared") {
      last_.Alarm = 0;
    }
  }
  // The rest of the minute, or all of it without events. A run started 20 s in is credited with 40
  // s here.
  if (run_)
    AddMinute(a, std::max(from, run_->StartMs), end);
  // The events say nothing of the mains contactor: the load's way back is not known here.
  awaiting_.reset();
  lastMs_ = end - 1; // a sample at the next minute's first millisecond is still to come
}

// The field order is the format LoadState reads, so the two must change together. The open run,
// the open outage and the awaited one are not part of the line.
std::string TUnitTracker::SaveState() const {
  std::ostringstream s;
  s << "v1 " << known_ << ' ' << lastMs_ << ' ' << last_.Running << ' ' << last_.MainsOk << ' '
    << last_.GenOk << ' ' << last_.GenOnLoad << ' ' << last_.MainsOnLoad << ' ' << last_.Mode
    << ' ' << last_.Alarm << ' ' << lastKw_ << ' ' << outageReadings_;
  return s.str();
}

// Reads into a fresh tracker and copies only after the version and all fields have been read, so a
// bad or short line returns false and leaves this tracker as it was.
bool TUnitTracker::LoadState(const std::string &text) {
  std::istringstream s(text);
  std::string version;
  TUnitTracker fresh(unit_, settings_);
  TUnitTracker &t = fresh;
  s >> version >> t.known_ >> t.lastMs_ >> t.last_.Running >> t.last_.MainsOk >> t.last_.GenOk >>
      t.last_.GenOnLoad >> t.last_.MainsOnLoad >> t.last_.Mode >> t.last_.Alarm >> t.lastKw_ >>
      t.outageReadings_;
  if (version != "v1" || s.fail())
    return false;
  known_ = t.known_;
  lastMs_ = t.lastMs_;
  last_ = t.last_;
  lastKw_ = t.lastKw_;
  outageReadings_ = t.outageReadings_;
  return true;
}

} // namespace operations
