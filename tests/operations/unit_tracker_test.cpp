// SPDX-License-Identifier: GPL-3.0-or-later
// The tracker on readings written by hand: a mains failure the set covers, a blip, an alarm, the
// silences of a program that was down, and minutes known only by their aggregates and events.

#include <gtest/gtest.h>

#include "operations/unit_tracker.h"

namespace {

using namespace operations;
using recording::TSample;

constexpr std::int64_t kT0 = 1'780'000'000'000; // some time in 2026
constexpr std::uint16_t kMainsOk = 1, kGenOk = 2, kMainsLoad = 4, kGenLoad = 8, kAuto = 64,
                        kTest = 128;

// A second of a set: status bits, speed, power (kW) and the alarm code.
TSample At(int second, std::uint16_t status, int rpm, double kw = 0, int alarm = 0) {
  TSample s;
  s.TimeMs = kT0 + second * 1000LL;
  s.Unit = 1;
  s.Values[recording::chStatusWord] = status;
  s.Values[recording::chEngineSpeed] = rpm;
  s.Values[recording::chActivePower] = static_cast<std::int64_t>(kw * 10);
  s.Values[recording::chAlarmCode] = alarm;
  s.Values[recording::chWaterTemperature] = 70 + second % 7;
  // Pressure drops to 0 in the reading that closes a run, so a minimum of 4.2 bar (420) also
  // proves that the closing reading stays out of the run's figures.
  s.Values[recording::chOilPressure] = rpm > 0 ? 420 : 0;
  // Three different voltages make the lowest (126) and the highest (128) phase tell apart; 600 is
  // 60.0 Hz in tenths. Without this bit none of them is written, so standstill readings put no
  // zero into a minimum.
  if (status & kGenOk) {
    s.Values[recording::chGenVoltageUN] = 127;
    s.Values[recording::chGenVoltageVN] = 126;
    s.Values[recording::chGenVoltageWN] = 128;
    s.Values[recording::chGenFrequency] = 600;
  }
  if (status & kGenLoad)
    s.Values[recording::chCurrentL1] = 48;
  return s;
}

struct Fixture {
  // Readings one second apart stay far below the 30 s gap limit, and the hour's wait for the
  // return to mains outlasts every span used here.
  TUnitTracker tracker{1, {.GapMs = 30000, .BackToMainsWaitMs = 3600000}};
  // Never cleared, so the counts a test checks cover everything since its first reading.
  TTrackerChanges changes;
  void Take(const TSample &s) { tracker.TakeSample(s, changes); }
  // Seconds [from, to) of one state.
  void Span(int from, int to, std::uint16_t status, int rpm, double kw = 0, int alarm = 0) {
    // The end is excluded, so adjoining spans neither repeat nor skip a second, and a change is
    // dated by the first reading of the new state.
    for (int s = from; s < to; ++s)
      Take(At(s, status, rpm, kw, alarm));
  }
};

TEST(UnitTracker, AMainsFailureCoveredByTheSetGivesOneOutageAndOneRun) {
  Fixture f;
  f.Span(0, 10, kMainsOk | kMainsLoad | kAuto, 0);
  f.Span(10, 15, kAuto, 0);                             // mains out, the set cranking after its delay
  f.Span(15, 20, kAuto | kGenOk, 1800);                 // running, settling
  f.Span(20, 60, kAuto | kGenOk | kGenLoad, 1800, 16.5); // on load
  // The set keeps the load for five more seconds although the mains are present: the outage ends
  // at 60, while time on load and energy run on to 65.
  f.Span(60, 65, kMainsOk | kAuto | kGenOk | kGenLoad, 1800, 16.5); // mains back, settling
  f.Span(65, 120, kMainsOk | kMainsLoad | kAuto | kGenOk, 1800); // cool-down
  f.Span(120, 130, kMainsOk | kMainsLoad | kAuto, 0);
  ASSERT_EQ(f.changes.ClosedOutages.size(), 1u);
  const TOutage &o = f.changes.ClosedOutages[0];
  EXPECT_EQ(o.StartMs, kT0 + 10000);
  EXPECT_EQ(o.EndMs, kT0 + 60000);
  EXPECT_FALSE(o.Brief);
  EXPECT_EQ(o.TransferMs, 10000);
  EXPECT_FALSE(o.BackToMainsMs); // not yet at its close: it comes as an update
  ASSERT_EQ(f.changes.UpdatedOutages.size(), 1u);
  EXPECT_EQ(f.changes.UpdatedOutages[0].BackToMainsMs, 5000);

  ASSERT_EQ(f.changes.ClosedRuns.size(), 1u);
  const TRun &r = f.changes.ClosedRuns[0];
  EXPECT_EQ(r.StartMs, kT0 + 15000);
  EXPECT_EQ(r.EndMs, kT0 + 120000);
  EXPECT_EQ(r.Cause, TRunCause::rcMainsFailure);
  EXPECT_EQ(r.End, TRunEnd::reMainsReturned);
  EXPECT_EQ(r.OnLoadMs, 45000);
  // Each of the 45 seconds on load adds 16.5 / 3600 kWh, 0.20625 kWh in all.
  EXPECT_NEAR(r.EnergyKWh, 16.5 * 45 / 3600.0, 1e-9);
  EXPECT_EQ(r.GenVoltage.Min, 126);
  EXPECT_EQ(r.GenVoltage.Max, 128);
  EXPECT_EQ(r.GenFrequency.Min, 60.0);
  EXPECT_EQ(r.MaxCurrentA, 48);
  EXPECT_EQ(r.MinOilBar, 4.2);
  EXPECT_EQ(r.MaxWaterC, 76);
  EXPECT_TRUE(r.Alarms.empty());
  EXPECT_EQ(r.GapMs, 0);
  EXPECT_FALSE(f.tracker.OpenRun());
}

TEST(UnitTracker, AnOutageOfOneReadingIsBrief) {
  Fixture f;
  f.Span(0, 5, kMainsOk | kMainsLoad | kAuto, 0);
  // The loss lasts from second 5 to second 6. Mains and mains load come back in the same reading,
  // so the return takes 0 ms and is known at the close; the set never took the load, so there is
  // no transfer time.
  f.Take(At(5, kAuto, 0));
  f.Span(6, 10, kMainsOk | kMainsLoad | kAuto, 0);
  ASSERT_EQ(f.changes.ClosedOutages.size(), 1u);
  EXPECT_TRUE(f.changes.ClosedOutages[0].Brief);
  EXPECT_EQ(f.changes.ClosedOutages[0].BackToMainsMs, 0);
  EXPECT_FALSE(f.changes.ClosedOutages[0].TransferMs);
  EXPECT_TRUE(f.changes.ClosedRuns.empty());
}

TEST(UnitTracker, AnAlarmEndsATestRunAndIsKeptWithIt) {
  Fixture f;
  f.Span(0, 5, kMainsOk | kMainsLoad | kTest, 0);
  f.Span(5, 30, kMainsOk | kMainsLoad | kTest | kGenOk, 1800);
  // The engine still turns, so the run stays open without the generator bit and ends at 34, when
  // the speed is 0. The alarm code is repeated in ten readings yet listed once.
  f.Span(30, 34, kMainsOk | kMainsLoad | kTest, 900, 0, 3); // high temperature: shutdown
  f.Span(34, 40, kMainsOk | kMainsLoad | kTest, 0, 0, 3);
  ASSERT_EQ(f.changes.ClosedRuns.size(), 1u);
  const TRun &r = f.changes.ClosedRuns[0];
  EXPECT_EQ(r.Cause, TRunCause::rcTest);
  EXPECT_TRUE(r.TestMode);
  EXPECT_EQ(r.End, TRunEnd::reAlarm);
  EXPECT_EQ(r.Alarms, std::vector<int>{3});
  EXPECT_EQ(r.EndMs, kT0 + 34000);
}

TEST(UnitTracker, ASilenceInsideARunIsCountedAndARunThatEndedMeanwhileClosesAfterIt) {
  Fixture f;
  f.Span(0, 5, kMainsOk | kMainsLoad | kAuto, 0);
  f.Span(5, 20, kMainsOk | kMainsLoad | kGenOk | kTest, 1800);
  // The last reading was at 19, hence 80 - 19 = 61 s, over the 30 s limit. The engine runs on both
  // sides of the silence, so the run goes on and only its gap grows.
  f.Span(80, 90, kMainsOk | kMainsLoad | kGenOk | kTest, 1800); // 61 s without readings
  EXPECT_TRUE(f.changes.ClosedRuns.empty());
  ASSERT_TRUE(f.tracker.OpenRun());
  EXPECT_EQ(f.tracker.OpenRun()->GapMs, 61000);
  f.Span(200, 210, kMainsOk | kMainsLoad | kAuto, 0); // stopped while nobody looked
  ASSERT_EQ(f.changes.ClosedRuns.size(), 1u);
  const TRun &r = f.changes.ClosedRuns[0];
  EXPECT_EQ(r.StartMs, kT0 + 5000);
  // The real stop lies somewhere between 89 and 200; the run takes the first reading after the
  // silence as its end and counts the whole 111 s as gap.
  EXPECT_EQ(r.EndMs, kT0 + 200000);
  EXPECT_EQ(r.End, TRunEnd::reLostContact);
  EXPECT_EQ(r.GapMs, 61000 + 111000);
}

TEST(UnitTracker, StateSavedAndLoadedGoesOnAsIfNeverStopped) {
  Fixture whole, first;
  whole.Span(0, 5, kMainsOk | kMainsLoad | kAuto, 0);
  whole.Span(5, 40, kAuto | kGenOk | kGenLoad, 1800, 10);
  whole.Span(40, 50, kMainsOk | kMainsLoad | kAuto, 0);
  first.Span(0, 5, kMainsOk | kMainsLoad | kAuto, 0);
  first.Span(5, 20, kAuto | kGenOk | kGenLoad, 1800, 10);
  Fixture second;
  ASSERT_TRUE(second.tracker.LoadState(first.tracker.SaveState()));
  // The open run and outage are handed over beside the saved text, so the second tracker can close
  // both at 40 with their start at 5, before the cut.
  second.tracker.SetOpenRun(first.tracker.OpenRun());
  second.tracker.SetOpenOutage(first.tracker.OpenOutage());
  second.Span(20, 40, kAuto | kGenOk | kGenLoad, 1800, 10);
  second.Span(40, 50, kMainsOk | kMainsLoad | kAuto, 0);
  ASSERT_EQ(second.changes.ClosedRuns.size(), 1u);
  EXPECT_EQ(second.changes.ClosedRuns, whole.changes.ClosedRuns);
  EXPECT_EQ(second.changes.ClosedOutages, whole.changes.ClosedOutages);
  EXPECT_FALSE(second.tracker.LoadState("something else"));
}

TEST(UnitTracker, MinutesKnownByTheirAggregatesTakeTheirChangesFromTheEvents) {
  TUnitTracker tracker(1, {});
  TTrackerChanges changes;
  const auto minute = [](int m, double rpm, double kw) {
    // No status word is set here, so mains and load changes have to come from the events.
    recording::TAggregate a;
    a.MinuteMs = kT0 + m * 60000LL;
    a.Unit = 1;
    a.Count = 60;
    a.Values[recording::chEngineSpeed] = {rpm, rpm, rpm};
    a.Values[recording::chActivePower] = {kw * 10, kw * 10, kw * 10};
    a.Values[recording::chGenVoltageUN] = {127, 127, 127};
    a.Values[recording::chGenFrequency] = {600, 600, 600};
    return a;
  };
  const auto event = [](int m, int s, const char *kind, int code = 0) {
    return recording::TEventRecord{kT0 + m * 60000LL + s * 1000LL, 1, kind, code, 0, ""};
  };
  tracker.TakeMinute(minute(0, 0, 0), {}, changes);
  std::vector<recording::TEventRecord> e1 = {event(1, 0, "mains_failed"),
                                             event(1, 30, "engine_started")};
  tracker.TakeMinute(minute(1, 900, 0), e1, changes);
  std::vector<recording::TEventRecord> e2 = {event(2, 0, "generator_on_load")};
  tracker.TakeMinute(minute(2, 1800, 12), e2, changes);
  tracker.TakeMinute(minute(3, 1800, 12), {}, changes);
  std::vector<recording::TEventRecord> e4 = {event(4, 0, "mains_returned"),
                                             event(4, 10, "generator_off_load"),
                                             event(4, 30, "engine_stopped")};
  tracker.TakeMinute(minute(4, 1800, 0), e4, changes);
  ASSERT_EQ(changes.ClosedOutages.size(), 1u);
  // From mains_failed at 1:00 to mains_returned at 4:00; the load moved to the set at 2:00, one
  // minute after the loss.
  EXPECT_EQ(changes.ClosedOutages[0].DurationMs(), 180000);
  EXPECT_EQ(changes.ClosedOutages[0].TransferMs, 60000);
  EXPECT_FALSE(changes.ClosedOutages[0].Brief);
  ASSERT_EQ(changes.ClosedRuns.size(), 1u);
  const TRun &r = changes.ClosedRuns[0];
  EXPECT_EQ(r.Cause, TRunCause::rcMainsFailure);
  // From 1:30 to 4:30: the events date the run inside its minutes, not at their edges.
  EXPECT_EQ(r.DurationMs(), 180000);
  // Only minutes 2 and 3 carry 12 kW, which gives 0.4 kWh. Minute 4 averages 0, so its ten seconds
  // on load lengthen the time (2:00 to 4:10, 130 s) but add no energy.
  EXPECT_NEAR(r.EnergyKWh, 12.0 * 2 / 60, 1e-9);
  EXPECT_EQ(r.OnLoadMs, 130000);
}

} // namespace
