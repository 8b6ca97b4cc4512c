// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A history file made by the test, not waited for: two units, one-second samples for the two
// local days around the autumn clock change in Lisbon (25 October 2026, 02:00 WEST -> 01:00 WET;
// that day has 25 hours), one-minute aggregates for the 28 days before, and the events of a day
// with a mains failure: the generator takes the load from 14:00 to 18:00, a water temperature
// alarm comes and goes. One sample on the 24th is a spike of the water temperature, one a dip of
// the battery, so decimation can be checked to keep them.

#include <cmath>
#include <cstdint>
#include <stdlib.h>
#include <string>
#include <time.h>

#include "history/local_time.h"
#include "recording/minute_aggregator.h"
#include "recording/recorder.h"
#include "recording/sample_rows.h"
#include "recording/schema.h"
#include "recording/sqlite_db.h"

namespace historytest {

inline void UseZone(const char *zone) {
  setenv("TZ", zone, 1);
  tzset();
}

// Every time below is in Europe/Lisbon; call UseZone("Europe/Lisbon") first.
struct TFixtureTimes {
  std::int64_t SamplesFrom = history::LocalTimeMs(2026, 10, 24); // 2026-10-23T23:00Z
  std::int64_t SamplesTo = history::LocalTimeMs(2026, 10, 26);   // 2026-10-26T00:00Z
  std::int64_t Now = SamplesTo - 1000;                           // the last sample
  std::int64_t AggregatesFrom = Now - 30 * history::kDayMs;
  std::int64_t MainsFailed = history::LocalTimeMs(2026, 10, 25, 14, 0, 0);
  std::int64_t MainsReturned = history::LocalTimeMs(2026, 10, 25, 18, 0, 0);
  std::int64_t AlarmRaised = history::LocalTimeMs(2026, 10, 25, 16, 30, 0);
  std::int64_t AlarmCleared = history::LocalTimeMs(2026, 10, 25, 16, 45, 0);
  std::int64_t Spike = history::LocalTimeMs(2026, 10, 24, 12, 0, 0);
  std::int64_t Dip = history::LocalTimeMs(2026, 10, 24, 13, 0, 0);
};

inline constexpr std::int64_t kSpikeWater = 150; // °C; otherwise at most 90
inline constexpr std::int64_t kDipBattery = 100; // 10.0 V; otherwise at least 25.0 V
inline constexpr const char *kAlarmText = "ALTA TEMP. \"AGUA\", 98C";

// A daily test run from 10:00 to 10:30 on the older days; the day of the failure 14:00 to 18:05.
inline bool Running(const TFixtureTimes &f, std::int64_t t) {
  if (t >= f.MainsFailed + 5000 && t < f.MainsReturned + 300000)
    return true;
  const std::int64_t day = history::LocalDayStart(t);
  return t >= day + 10 * history::kHourMs && t < day + 10 * history::kHourMs + 1800000 &&
         t < f.SamplesFrom;
}

inline recording::TSample MakeSample(const TFixtureTimes &f, std::uint8_t unit, std::int64_t t) {
  using namespace recording;
  TSample s;
  s.Unit = unit;
  s.TimeMs = t;
  const double x = static_cast<double>(t) / 1000.0;
  const bool run = Running(f, t);
  const bool mains = !(t >= f.MainsFailed && t < f.MainsReturned);
  auto wave = [&](double period, double phase) { return std::sin(x / period + phase); };
  for (int p = 0; p < 3; ++p) {
    s.Values[chGenVoltageUN + p] = run ? std::llround(220 + 3 * wave(600, p)) : 0;
    s.Values[chGenVoltageUV + p] = run ? std::llround(381 + 5 * wave(600, p)) : 0;
    s.Values[chCurrentL1 + p] = run ? std::llround(120 + 30 * wave(900, p)) : 0;
    s.Values[chMainsVoltageRN + p] = mains ? 221 : 0;
  }
  s.Values[chActivePower] = run ? std::llround(800 + 150 * wave(900, 0)) : 0;
  s.Values[chReactivePower] = run ? std::llround(300 + 50 * wave(700, 1)) : 0;
  s.Values[chPowerFactor] = run ? 93 : 0;
  s.Values[chGenFrequency] = run ? std::llround(600 + 2 * wave(120, 0)) : 0;
  s.Values[chMainsFrequency] = mains ? 600 : 0;
  s.Values[chBatteryVoltage] = run ? 274 : std::llround(255 + 2 * wave(5000, 0));
  s.Values[chOilPressure] = run ? std::llround(420 + 10 * wave(300, 0)) : 0;
  const bool alarm = t >= f.AlarmRaised && t < f.AlarmCleared;
  s.Values[chWaterTemperature] =
      alarm ? 98 : std::llround(run ? 82 + 3 * wave(1200, 0) : 45 + 5 * wave(20000, unit));
  s.Values[chEngineSpeed] = run ? std::llround(1800 + 5 * wave(60, 0)) : 0;
  s.Values[chAlarmCode] = alarm ? 5 : 0;
  if (t == f.Spike)
    s.Values[chWaterTemperature] = kSpikeWater;
  if (t == f.Dip)
    s.Values[chBatteryVoltage] = kDipBattery;
  return s;
}

inline void AddEvents(recording::TRecorder &r, const TFixtureTimes &f, std::uint8_t unit) {
  r.AddEvent({f.MainsFailed, unit, "mains_failed", 0, 0, ""});
  r.AddEvent({f.MainsFailed + 5000, unit, "engine_started", 0, 0, ""});
  r.AddEvent({f.MainsFailed + 12000, unit, "generator_on_load", 0, 0, ""});
  r.AddEvent({f.AlarmRaised, unit, "alarm_raised", 5, 0, kAlarmText});
  r.AddEvent({f.AlarmCleared, unit, "alarm_cleared", 5, 0, ""});
  r.AddEvent({f.MainsReturned, unit, "mains_returned", 0, 0, ""});
  r.AddEvent({f.MainsReturned + 30000, unit, "generator_off_load", 0, 0, ""});
  r.AddEvent({f.MainsReturned + 300000, unit, "engine_stopped", 0, 0, ""});
  // 01:30 comes twice that night; the event is at the second one (WET).
  r.AddEvent({history::LocalTimeMs(2026, 10, 25, 1, 30) + history::kHourMs, unit, "mode_changed", 3,
              2, ""});
}

// Writes the file at `path`: units 1 and 2 (`secondUnit` false: unit 1 only).
inline void FillDatabase(const std::string &path, const TFixtureTimes &f = {},
                         bool secondUnit = true) {
  using namespace recording;
  const auto at = [](std::int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
  };
  const int units = secondUnit ? 2 : 1;
  {
    TRecorder r({.Path = path});
    for (int u = 1; u <= units; ++u) {
      const auto unit = static_cast<std::uint8_t>(u);
      r.SetUnit({unit, u == 1 ? "Gerador 1" : "Gerador 2"});
      AddEvents(r, f, unit);
      for (std::int64_t t = f.SamplesFrom; t < f.SamplesTo; t += 1000) {
        r.AddSample(MakeSample(f, unit, t));
        if (r.PendingRows() >= 50000)
          r.Flush(at(f.Now));
      }
      r.Flush(at(f.Now));
    }
  }
  // The older days as the recorder leaves them once retention has dropped their samples.
  TDatabase db(path, TDatabase::TMode::dmReadWriteCreate);
  TTransaction tx(db);
  TStatement upsert(db, AggregateUpsertSql());
  for (int u = 1; u <= units; ++u) {
    const auto unit = static_cast<std::uint8_t>(u);
    TMinuteAggregator minute;
    const std::int64_t from = TMinuteAggregator::MinuteOf(f.AggregatesFrom);
    for (std::int64_t t = from; t < f.SamplesFrom; t += 10000) {
      const TSample s = MakeSample(f, unit, t);
      if (minute.StartsNewMinute(s))
        RunAggregateUpsert(upsert, minute.Result(unit));
      minute.Add(s);
    }
    if (!minute.Empty())
      RunAggregateUpsert(upsert, minute.Result(unit));
  }
  tx.Commit();
}

} // namespace historytest
