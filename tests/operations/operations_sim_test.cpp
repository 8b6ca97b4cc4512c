// SPDX-License-Identifier: GPL-3.0-or-later
// The operations log beside the recording of a line service polling z48sim (20 times fast):
// a mains failure the set covers, with the transfer times the simulator logged; a test run on
// load that passes and one an alarm cuts short; the program stopped in the middle of a run and
// started again; the next service from registers 47 and 58.

#include <gtest/gtest.h>

#include <thread>

#include "line/line_service.h"
#include "operations/line/line_operations.h"
#include "operations/operations_store.h"
#include "recording/line/line_recording.h"
#include "recording/recorder.h"
#include "support/sim_process.h"
#include "recording/temp_dir.h"

#ifdef Z48SIM_PATH

namespace {

using namespace std::chrono_literals;
using namespace operations;

// The latest live block of unit 1, as the service decoded it.
struct TLatest : line::TLineListener {
  void LiveBlock(std::uint8_t, const panel::TControllerState &s, line::TWallClock::time_point) override {
    State = s;
  }
  panel::TControllerState State;
  // Register 60 is the status word, with the bits the operations log tests name: 1 generator OK, 2
  // load on the mains, 3 load on the generator.
  bool Bit(int n) const { return (State.Regs[60] >> n) & 1; }
  int Rpm() const { return State.Regs[40]; }
};

// Everything runs from RunUntil: the service polls the simulator, the bridge hands the readings to
// the recorder, and the log reads them back from the file. Nothing advances between calls except
// the simulator, which is a process of its own.
class OperationsSimTest : public ::testing::Test {
protected:
  OperationsSimTest() : sim(Z48SIM_PATH, {"--time-scale", "20"}, /*withLog=*/true) {
    connection.SetPort(sim.LinkPath());
    connection.SetBaudRate(modbus::br9600);
    connection.SetParity(modbus::psNone);
    connection.SetReceiveTimeout(300);
    service.SetUnits({{"Grupo 1", 1, true}});
    service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 200ms, .OthersInterval = 200ms});
    service.AddListener(&latest);
    connection.Open();
    StartLog();
  }
  // latest is declared after service and so destroyed before it; the service must not keep a
  // pointer to it.
  ~OperationsSimTest() override { service.RemoveListener(&latest); }

  // Also used to start the log again on the same file. The feed refers to *log, so an old feed has
  // to be gone before log is replaced.
  void StartLog() {
    TOperationsOptions o;
    o.Path = path;
    o.Criteria.MinDuration = 4s; // a "30-minute" test in seconds
    o.RatedKw[1] = 30;
    // Well above the 200 ms between polls and below the 2.5 s pause of the stopped program, so a
    // late reply is no gap but the pause is.
    o.Tracker.GapMs = 1500;
    o.Settle = 0ms;
    log = std::make_unique<TOperationsLog>(o);
    feed = std::make_unique<TLineOperations>(service, *log, 200ms);
    feed->OnEvent = [this](const TOperationsEvent &e) { events.push_back(e); };
    // An error from the feed fails the test at once instead of showing up later as a timeout.
    feed->OnError = [](const std::string &e) { ADD_FAILURE() << e; };
  }
  bool RunUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = 20s) {
    return service.RunUntil(
        [&] {
          // The order matters: readings go to the recorder, then to the file, and only then does
          // the log look for them. Otherwise `done` would judge results one pass behind.
          bridge.Tick();
          recorder.Flush();
          feed->Tick();
          return done();
        },
        timeout);
  }
  bool Saw(TOperationsEvent::TKind kind) {
    return std::any_of(events.begin(), events.end(), [&](auto &e) { return e.Kind == kind; });
  }
  // The reference points into events, so it holds only until another event arrives or the list is
  // cleared. Copy the run if it is needed after the next RunUntil.
  const TOperationsEvent &Last(TOperationsEvent::TKind kind) {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->Kind == kind)
        return *it;
    throw std::runtime_error("no such event");
  }
  // Presses a key by writing its code to register 30008, and returns once the reply has come.
  void Key(std::uint16_t code) {
    bool done = false;
    service.Submit({.Address = 1, .Kind = line::TRequestKind::rkWriteSingleRegister,
                    .Start = 30008, .Count = 1, .Values = {code}},
                   [&](const line::TReply &) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 5s));
  }
  // Reads registers 401 to 447 through the service, so the block passes the bridge like any other
  // reply and is there when a test run is judged.
  void ReadParameters() {
    bool done = false;
    service.Submit({.Address = 1, .Kind = line::TRequestKind::rkReadHoldingRegisters,
                    .Start = 401, .Count = 47, .Values = {}},
                   [&](const line::TReply &) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 5s));
  }
  // The simulator's time of its first event `kind` at or after `fromMs`.
  double SimTime(const std::string &kind, double fromMs = 0) {
    // Searches from the beginning of the log each time; `fromMs` is what skips the same event from
    // an earlier part of the test.
    for (const auto &l : sim.ReadEvents())
      if (l.find("\"event\":\"" + kind + "\"") != std::string::npos) {
        // The time is the first value of the line, so the number after the first colon is taken.
        const double t = std::stod(l.substr(l.find(':') + 1));
        if (t >= fromMs)
          return t;
      }
    ADD_FAILURE() << "no " << kind << " in the simulator's log";
    return 0;
  }

  // The order of these members counts: each is built from ones above it, and destruction goes the
  // other way, so the feed goes before the log and the bridge before the recorder and the service.
  recordingtest::TempDir dir;
  std::string path = dir.File("history.sqlite3");
  testsupport::SimProcess sim;
  modbus::TModbusConnection connection;
  line::TLineService service{connection};
  recording::TRecorder recorder{{.Path = path}};
  recording::TLineRecording bridge{service, recorder};
  TLatest latest;
  std::unique_ptr<TOperationsLog> log;
  std::unique_ptr<TLineOperations> feed;
  std::vector<TOperationsEvent> events;
};

TEST_F(OperationsSimTest, AMainsFailureCoveredByTheSetHasTheSimulatorsTransferTimes) {
  service.Start();
  // Wait until the load is seen on the mains, so that the failure is a change the log can observe.
  ASSERT_TRUE(RunUntil([&] { return latest.Bit(2); }));
  ASSERT_EQ(sim.SendCommand("mains off"), "ok");
  ASSERT_TRUE(RunUntil([&] { return latest.Bit(3); })) << "the set never took the load";
  ASSERT_EQ(sim.SendCommand("mains on"), "ok");
  // The three results come at different moments: the set runs on after the load has gone back, so
  // its run ends later than the outage.
  ASSERT_TRUE(RunUntil([&] {
    return Saw(TOperationsEvent::TKind::okRunEnded) &&
           !log->Store().Outages(1, 0, INT64_MAX).empty() &&
           log->Store().Outages(1, 0, INT64_MAX)[0].BackToMainsMs;
  })) << "no run or outage ended";
  const TOutage o = log->Store().Outages(1, 0, INT64_MAX).at(0);
  // Each search starts from the event before it, so all times belong to this one failure.
  const double off = SimTime("mains_off"), on = SimTime("mains_on", off);
  const double loadOn = SimTime("load_on", off), back = SimTime("mains_load_on", on);
  // Each time is seen at a poll (every 200 ms) and stamped when its reply came.
  EXPECT_NEAR(static_cast<double>(*o.TransferMs), loadOn - off, 600);
  // 600 ms leaves room for three polls.
  EXPECT_NEAR(static_cast<double>(o.DurationMs()), on - off, 600);
  EXPECT_NEAR(static_cast<double>(*o.BackToMainsMs), back - on, 600);
  EXPECT_FALSE(o.Brief);
  const TRun &r = *Last(TOperationsEvent::TKind::okRunEnded).Run;
  EXPECT_EQ(r.Cause, TRunCause::rcMainsFailure);
  EXPECT_EQ(r.End, TRunEnd::reMainsReturned);
  EXPECT_GT(r.OnLoadMs, 0);
  EXPECT_GT(r.EnergyKWh, 0);
  EXPECT_NEAR(static_cast<double>(r.DurationMs()), SimTime("stop", on) - SimTime("start", off),
              600);
  EXPECT_TRUE(Saw(TOperationsEvent::TKind::okOutageEnded));
}

TEST_F(OperationsSimTest, ATestRunOnLoadPassesAndOneAnAlarmCutsShortFails) {
  service.Start();
  // Without them voltage and frequency would not be judged and the reasons would say so, while
  // this test expects none.
  ReadParameters(); // the controller's own limits for the judgement
  ASSERT_EQ(sim.SendCommand("mode test"), "ok");
  ASSERT_TRUE(RunUntil([&] { return latest.Bit(1); })) << "generator never OK";
  Key(2); // "Grupo I/0": the operator puts the load on the set
  ASSERT_TRUE(RunUntil([&] { return latest.Bit(3); }));
  std::this_thread::sleep_for(10ms);
  const auto onLoad = std::chrono::steady_clock::now();
  // Holds the load for 5 s, over the 4 s minimum, with polling going on. Sleeping that long would
  // leave a gap in the recording.
  ASSERT_TRUE(RunUntil([&] { return std::chrono::steady_clock::now() - onLoad > 5s; }, 10s));
  ASSERT_EQ(sim.SendCommand("mode auto"), "ok");
  // Waits for either verdict, so that a failed test reports its reasons instead of a timeout.
  ASSERT_TRUE(RunUntil([&] { return Saw(TOperationsEvent::TKind::okTestPassed) ||
                                     Saw(TOperationsEvent::TKind::okTestFailed); }));
  ASSERT_TRUE(Saw(TOperationsEvent::TKind::okTestPassed))
      << Last(TOperationsEvent::TKind::okTestFailed).Run->TestReasons;
  const TRun passed = *Last(TOperationsEvent::TKind::okTestPassed).Run;
  EXPECT_EQ(passed.Cause, TRunCause::rcTest);
  EXPECT_TRUE(passed.TestReasons.empty()) << passed.TestReasons;
  EXPECT_GT(passed.OnLoadMs, 4000);

  // Forgets the first test's events, or Saw would answer for them; `passed` is a copy and stays
  // valid.
  events.clear();
  ASSERT_EQ(sim.SendCommand("mode test"), "ok");
  ASSERT_TRUE(RunUntil([&] { return latest.Bit(1); }));
  ASSERT_EQ(sim.SendCommand("alarm 3"), "ok");
  ASSERT_TRUE(RunUntil([&] { return Saw(TOperationsEvent::TKind::okTestFailed); }));
  const TRun failed = *Last(TOperationsEvent::TKind::okTestFailed).Run;
  EXPECT_EQ(failed.End, TRunEnd::reAlarm);
  EXPECT_EQ(failed.Alarms, std::vector<int>{3});
  EXPECT_NE(failed.TestReasons.find("alarme 3"), std::string::npos) << failed.TestReasons;
  // The alarm stops the set before the 4 s minimum, so the duration is reported beside the alarm.
  EXPECT_NE(failed.TestReasons.find("duração"), std::string::npos) << failed.TestReasons;
  const auto status = TestStatus(log->Store(), 1, failed.EndMs + 1, log->Options().Criteria);
  ASSERT_TRUE(status.LastPassed);
  // A failed test does not replace the last one that passed.
  EXPECT_EQ(status.LastPassed->Id, passed.Id);
  sim.SendCommand("clear");
}

TEST_F(OperationsSimTest, AProgramStoppedInTheMiddleOfARunLeavesOneRunWithTheGapMarked) {
  service.Start();
  ASSERT_EQ(sim.SendCommand("mode test"), "ok");
  // A run in progress has a duration of 0. Waiting for it makes sure the file already holds the
  // open run before the program stops.
  ASSERT_TRUE(RunUntil([&] {
    const auto runs = log->Store().Runs(1, 0, INT64_MAX);
    return !runs.empty() && runs[0].DurationMs() == 0 && latest.Bit(1);
  }));
  // The program goes away without a word: no last update, no polls for two and a half seconds.
  feed.reset();
  log.reset();
  service.Stop();
  // Lets the request under way finish. The service's own RunUntil is used because the fixture's
  // would tick the feed, which no longer exists.
  ASSERT_TRUE(service.RunUntil([&] { return !service.Busy(); }, 5s));
  recorder.Flush();
  std::this_thread::sleep_for(2500ms);
  StartLog();
  service.Start();
  ASSERT_TRUE(RunUntil([&] { return latest.Rpm() > 1000; }));
  ASSERT_EQ(sim.SendCommand("mode auto"), "ok");
  ASSERT_TRUE(RunUntil([&] { return Saw(TOperationsEvent::TKind::okRunEnded); }));
  const auto runs = log->Store().Runs(1, 0, INT64_MAX);
  // One run and not two: the new log took up the open row it found in the file.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].End, TRunEnd::reStop);
  // At least the pause itself, plus the time to the nearest polls on either side.
  EXPECT_GE(runs[0].GapMs, 2500);
  EXPECT_LT(runs[0].GapMs, 4000);
}

TEST_F(OperationsSimTest, TheNextServiceComesFromRegisters47And58AndTheHourMeter) {
  // Both are set before polling starts, so the first readings already show 20 hours left.
  ASSERT_EQ(sim.SendCommand("hours 1480"), "ok");
  ASSERT_EQ(sim.SendCommand("maintenance 1500 2027-06-15"), "ok");
  service.Start();
  ASSERT_TRUE(RunUntil([&] { return Saw(TOperationsEvent::TKind::okMaintenanceDue); }));
  const auto &due = *Last(TOperationsEvent::TKind::okMaintenanceDue).Maintenance;
  EXPECT_NEAR(due.HoursLeft, 20, 0.1);
  EXPECT_TRUE(due.DueSoon);
  EXPECT_FALSE(due.Overdue);
  const auto stored = log->Store().Maintenance(1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->DueHours, 1500);
  // The register's packed date, 2027-06-15: 13824 + 192 + 15 = 14031.
  EXPECT_EQ(stored->DueDate, (27 << 9) | (6 << 5) | 15);
  EXPECT_NEAR(stored->HourMeterS / 3600.0, 1480, 0.1);
}

} // namespace

#endif
