// SPDX-License-Identifier: GPL-3.0-or-later
// The operations log on a real recording file: derived as the recorder writes, continued by a
// new program on the same file, the same whether taken a bit at a time or at once; the test
// judgement and the maintenance reckoning as tables of cases.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>

#include "history/local_time.h"
#include "operations/maintenance_status.h"
#include "operations/operations_log.h"
#include "operations/operations_store.h"
#include "recording/recorder.h"
#include "recording/sqlite_db.h"
#include "recording/temp_dir.h"

namespace {

using namespace operations;
using namespace std::chrono_literals;

// Bits of the status word, combined with OR. A reading of kAuto alone therefore says that neither
// source is OK and neither carries the load.
constexpr std::uint16_t kMainsOk = 1, kGenOk = 2, kMainsLoad = 4, kGenLoad = 8, kAuto = 64,
                        kTest = 128;

// The integer division drops the seconds and the multiplication restores the unit: 125000 ms
// becomes 120000.
const std::int64_t kNow =
    std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count() /
    60000 * 60000;
// Being on a minute puts second 600 of the story on a minute boundary too. It is computed from
// kNow at start-up, so it has to stay below it.
const std::int64_t kT0 = kNow - 3 * 3600 * 1000; // three hours ago, on a minute

// One reading of unit 1, `second` seconds after kT0.
recording::TSample At(int second, std::uint16_t status, int rpm, double kw = 0) {
  recording::TSample s;
  s.TimeMs = kT0 + second * 1000LL;
  s.Unit = 1;
  s.Values[recording::chStatusWord] = status;
  s.Values[recording::chEngineSpeed] = rpm;
  // Power is stored in tenths of a kW, so 20 kW goes in as 200.
  s.Values[recording::chActivePower] = static_cast<std::int64_t>(kw * 10);
  // Voltage and frequency are set only while the generator is OK. The frequency is in tenths as
  // well: 600 is 60.0 Hz, inside the limits of 55 to 65 that AddParameters stores.
  if (status & kGenOk) {
    for (auto c : {recording::chGenVoltageUN, recording::chGenVoltageVN, recording::chGenVoltageWN})
      s.Values[c] = 127;
    s.Values[recording::chGenFrequency] = 600;
  }
  return s;
}

// A day's story of one unit in seconds: a mains failure covered by the set, then a test run in
// mode Test on load.
std::vector<recording::TSample> Story() {
  // There is one reading a second from 0 to 1099, so the index of a sample is also its second. The
  // tests that cut the story at an index rely on this.
  std::vector<recording::TSample> out;
  // The end is exclusive, so consecutive spans meet without a doubled or missing second.
  const auto span = [&](int from, int to, std::uint16_t status, int rpm, double kw = 0) {
    for (int s = from; s < to; ++s)
      out.push_back(At(s, status, rpm, kw));
  };
  span(0, 60, kMainsOk | kMainsLoad | kAuto, 0);
  // Ten seconds with no source at all, which become the outage's transfer time.
  span(60, 70, kAuto, 0);
  // 230 s on load at 20 kW give 20 * 230 / 3600, about 1.28 kWh.
  span(70, 300, kAuto | kGenOk | kGenLoad, 1800, 20);
  // The mains carries the load again while the set runs on unloaded, so the run lasts until second
  // 400 although the outage ends at 300.
  span(300, 400, kMainsOk | kMainsLoad | kAuto | kGenOk, 1800);
  span(400, 600, kMainsOk | kMainsLoad | kAuto, 0);
  span(600, 610, kMainsOk | kMainsLoad | kTest | kGenOk, 1800);
  // 390 s at 15 kW are 1.625 kWh. Spread over the whole 400 s run that is about 14.6 kW, or 37 %
  // of the rated 40 kW.
  span(610, 1000, kMainsOk | kTest | kGenOk | kGenLoad, 1800, 15);
  span(1000, 1100, kMainsOk | kMainsLoad | kAuto, 0);
  return out;
}

class OperationsLogTest : public ::testing::Test {
protected:
  // Writes samples [from, to) as one run of the recording program: the recorder exists only during
  // this call, so a second call stands for a program started again on the same file.
  void Record(const std::vector<recording::TSample> &samples, std::size_t from, std::size_t to) {
    recording::TRecorder recorder({.Path = path});
    recorder.SetUnit({1, "Gerador 1"});
    for (std::size_t i = from; i < to; ++i)
      recorder.AddSample(samples[i]);
    ASSERT_TRUE(recorder.Flush(std::chrono::system_clock::time_point(
        std::chrono::milliseconds(kNow))));
  }
  TOperationsOptions Options() {
    TOperationsOptions o;
    o.Path = path;
    // Short enough for the story's runs of 330 s and 400 s to count as full tests.
    o.Criteria.MinDuration = 5min;
    o.RatedKw[1] = 40;
    return o;
  }
  // Stores one parameter block as the recorder's table holds it: 47 registers from 401 to 447, two
  // bytes each, high byte first. Register 404 lands at bytes 6 and 7, and registers not put stay
  // 0.
  void AddParameters(const std::string &file) {
    recording::TDatabase db(file, recording::TDatabase::TMode::dmReadWriteCreate);
    std::string blob(94, '\0');
    const auto put = [&](int reg, int v) {
      blob[static_cast<std::size_t>((reg - 401) * 2)] = static_cast<char>(v >> 8);
      blob[static_cast<std::size_t>((reg - 401) * 2 + 1)] = static_cast<char>(v & 0xFF);
    };
    // The first four are the voltage limits 105 to 140 and the frequency limits 55 to 65, the same
    // numbers EachCriterionFailsOnItsOwn passes directly.
    put(404, 105), put(406, 140), put(409, 55), put(411, 65), put(446, 1), put(447, 250);
    recording::TStatement s(db, "INSERT INTO parameter_snapshots (t, unit, start_reg, registers) "
                                "VALUES (?1, 1, 401, ?2)");
    s.Bind(1, kT0).BindBlob(2, blob.data(), blob.size());
    s.Run();
  }

  recordingtest::TempDir dir;
  // Initialised from dir, so it must be declared after it.
  std::string path = dir.File("history.sqlite3");
};

TEST_F(OperationsLogTest, DerivesRunsOutagesAndTheTestAndPublishesWhatEnded) {
  const auto story = Story();
  Record(story, 0, story.size());
  AddParameters(path);
  TOperationsLog log(Options());
  const auto events = log.Update(kT0 + 1100 * 1000 + 5000);
  std::vector<std::string> names;
  for (const auto &e : events)
    names.push_back(EventName(e.Kind));
  // Events are not in order of time: the outage ended at second 300 but comes after both runs, and
  // a verdict follows the end of its run.
  EXPECT_EQ(names, (std::vector<std::string>{"run_ended", "run_ended", "test_passed",
                                             "outage_ended"}));
  // Unit 0 asks for all units.
  const auto runs = log.Store().Runs(0, 0, INT64_MAX);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].Cause, TRunCause::rcMainsFailure);
  // From the start at second 70 to the stop at 400, with the unloaded running included.
  EXPECT_EQ(runs[0].DurationMs(), 330000);
  EXPECT_NEAR(runs[0].EnergyKWh, 20.0 * 230 / 3600, 1e-6);
  EXPECT_EQ(runs[0].Test, TTestResult::trNone);
  EXPECT_EQ(runs[1].Cause, TRunCause::rcTest);
  EXPECT_EQ(runs[1].Test, TTestResult::trPassed) << runs[1].TestReasons;
  const auto outages = log.Store().Outages(1, 0, INT64_MAX);
  ASSERT_EQ(outages.size(), 1u);
  EXPECT_EQ(outages[0].TransferMs, 10000);
  EXPECT_EQ(outages[0].BackToMainsMs, 0); // the mains took the load at the reading it came back
  const auto status = TestStatus(log.Store(), 1, kT0 + 1100 * 1000, Options().Criteria);
  ASSERT_TRUE(status.LastPassed);
  EXPECT_FALSE(status.Overdue);
  // By then the passed test is over 40 days old, so it no longer counts as recent.
  EXPECT_TRUE(TestStatus(log.Store(), 1, kT0 + 41LL * 86400000, Options().Criteria).Overdue);
}

TEST_F(OperationsLogTest, ARestartInTheMiddleOfARunContinuesItAndTakingItInStepsGivesTheSame) {
  const auto story = Story();
  // The first program records up to the middle of the test run and stops.
  Record(story, 0, 800);
  {
    TOperationsLog log(Options());
    log.Update(kT0 + 805 * 1000);
    const auto runs = log.Store().Runs(1, 0, INT64_MAX);
    ASSERT_EQ(runs.size(), 2u);
    // An end of 0 marks a run still in progress. The row is already in the file, which is what
    // lets the next program continue it instead of starting a second one.
    EXPECT_EQ(runs[1].EndMs, 0); // in progress, kept as such
  }
  // The next one, started two minutes later, finds the set still running.
  auto rest = story;
  // Shifts the rest of the story by two minutes, so the sample at index 800 now belongs to second
  // 920.
  for (std::size_t i = 800; i < rest.size(); ++i)
    rest[i].TimeMs += 120000;
  // Starting at index 920 leaves out 120 shifted samples as well. The first one written is at
  // second 920 + 120 = 1040, while the last one before the stop was at 799, hence the gap of 241 s
  // expected below.
  Record(rest, 920, rest.size());
  TOperationsLog log(Options());
  // Steps of 37 s do not line up with minutes, so updates end in the middle of them. The last one
  // is at second 1270, past the final sample at 1219.
  for (std::int64_t t = kT0 + 900 * 1000; t < kT0 + 1300 * 1000; t += 37000)
    log.Update(t);
  const auto runs = log.Store().Runs(1, 0, INT64_MAX);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].StartMs, kT0 + 600000);
  // The set is first seen stopped at index 1000, shifted to second 1120.
  EXPECT_EQ(runs[1].EndMs, kT0 + 1120000);
  EXPECT_EQ(runs[1].End, TRunEnd::reStop);
  EXPECT_EQ(runs[1].GapMs, 241000); // 120 s not recorded, 120 s the program was down

  // From scratch on a copy: the same rows.
  const std::string copy = dir.File("copy.sqlite3");
  {
    recording::TDatabase db(path, recording::TDatabase::TMode::dmReadWriteCreate);
    // Only what the log derived is removed; the samples stay. The progress has to go too, or the
    // log on the copy would resume where this one stopped instead of deriving everything again.
    db.Execute("DELETE FROM runs; DELETE FROM outages; DELETE FROM operations_progress;");
    db.Execute("VACUUM INTO '" + copy + "'");
  }
  TOperationsOptions o = Options();
  o.Path = copy;
  TOperationsLog scratch(o);
  scratch.Update(kT0 + 1300 * 1000);
  auto again = scratch.Store().Runs(1, 0, INT64_MAX);
  ASSERT_EQ(again.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Ids are given by each file on its own, so they are made equal before whole rows are
    // compared.
    again[i].Id = runs[i].Id;
    EXPECT_EQ(again[i], runs[i]) << i;
  }
}

TEST_F(OperationsLogTest, MinutesWhoseSamplesAreGoneAreTakenFromAggregatesAndEvents) {
  const auto story = Story();
  Record(story, 0, story.size());
  {
    recording::TRecorder recorder({.Path = path});
    const auto event = [](int s, const char *kind) {
      return recording::TEventRecord{kT0 + s * 1000LL, 1, kind, 0, 0, ""};
    };
    // The same changes the story makes between seconds 60 and 400, as events. They keep the exact
    // seconds that a mean over a minute cannot give.
    for (const auto &e : {event(60, "mains_failed"), event(70, "engine_started"),
                          event(70, "generator_on_load"), event(300, "mains_returned"),
                          event(300, "generator_off_load"), event(400, "engine_stopped")})
      recorder.AddEvent(e);
    ASSERT_TRUE(recorder.Flush());
  }
  {
    // Retention has taken the first ten minutes' samples.
    recording::TDatabase db(path, recording::TDatabase::TMode::dmReadWriteCreate);
    recording::TStatement s(db, "DELETE FROM samples WHERE t0 < ?1");
    // The cut falls where the second run starts, so the first run and the outage lie wholly in the
    // part without samples, and the second run wholly in the part with them.
    s.Bind(1, kT0 + 600000);
    s.Run();
  }
  TOperationsLog log(Options());
  log.Update(kT0 + 1200 * 1000);
  const auto runs = log.Store().Runs(1, 0, INT64_MAX);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].StartMs, kT0 + 70000);
  EXPECT_EQ(runs[0].EndMs, kT0 + 400000);
  // Still exact, 300 - 70 s, because both load changes come from events.
  EXPECT_EQ(runs[0].OnLoadMs, 230000);
  // The load came on at second 70, inside a minute, so the energy is looser here than the 1e-6
  // allowed when samples are present.
  EXPECT_NEAR(runs[0].EnergyKWh, 20.0 * 230 / 3600, 0.2); // from the minutes' means
  EXPECT_EQ(runs[1].StartMs, kT0 + 600000);
  EXPECT_EQ(log.Store().Outages(1, 0, INT64_MAX).size(), 1u);
}

TEST_F(OperationsLogTest, MarkingARunAsTheTestJudgesItAndTheJournalKeepsItsEntries) {
  const auto story = Story();
  Record(story, 0, story.size());
  TOperationsLog log(Options());
  log.Update(kNow);
  auto runs = log.Store().Runs(1, 0, INT64_MAX);
  ASSERT_EQ(runs.size(), 2u);
  // No parameter block read: voltage and frequency are not judged, and it says so.
  EXPECT_NE(runs[1].TestReasons.find("não avaliadas"), std::string::npos);
  // The mains failure run is long enough at 330 s, and its mean load is 20 * 230 / 330, about 13.9
  // kW or 35 % of 40 kW.
  const auto marked = log.MarkAsTest(runs[0].Id, true);
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->Test, TTestResult::trPassed) << marked->TestReasons;
  // Taking the mark away withdraws the verdict as well.
  EXPECT_EQ(log.MarkAsTest(runs[0].Id, false)->Test, TTestResult::trNone);
  // An unknown run id gives an empty result.
  EXPECT_FALSE(log.MarkAsTest(999, true));

  // The quotes and accents must come back unchanged. The hour meter is in seconds: 4445100 s are
  // 1234.75 h.
  log.AddJournalEntry({0, 1, kT0, 4'445'100, "Ana Souza", "Troca de óleo, filtro \"A\"", {}});
  // An entry may have no hour meter. This one belongs to unit 2, so it must be missing from unit
  // 1's journal and present when unit 0 asks for all.
  log.AddJournalEntry({0, 2, kT0 + 1, {}, "Rui", "Correias", {}});
  const auto journal = log.Store().Journal(1, 0, INT64_MAX);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].What, "Troca de óleo, filtro \"A\"");
  EXPECT_EQ(journal[0].HourMeterS, 4'445'100);
  EXPECT_EQ(log.Store().Journal(0, 0, INT64_MAX).size(), 2u);
}

// Each row changes one thing in a run that passes, so a failure can come only from the criterion
// the row names.
TEST(TestJudgement, EachCriterionFailsOnItsOwn) {
  TRun base;
  base.StartMs = 0;
  base.EndMs = 31 * 60000;
  // About 7.23 kWh over 31 minutes, a mean of 14 kW. Halving the energy gives the 7,0 kW of the
  // "light" row, while the "short" row raises the mean to about 15 kW and so fails on duration
  // alone.
  base.EnergyKWh = 40 * 0.35 * 31 / 60.0; // 35 % of 40 kW
  base.GenVoltage = {120, 130};
  base.GenFrequency = {59.5, 60.5};
  base.TestMode = true;
  const TGeneratorLimits limits{105, 140, 55, 65};
  struct Case {
    const char *name;
    void (*change)(TRun &);
    TTestResult result;
    const char *reason;
  };
  const Case cases[] = {
      {"good", [](TRun &) {}, TTestResult::trPassed, ""},
      {"short", [](TRun &r) { r.EndMs = 29 * 60000; }, TTestResult::trFailed, "duração 29,0 min"},
      {"light", [](TRun &r) { r.EnergyKWh /= 2; }, TTestResult::trFailed, "carga média 7,0 kW"},
      {"alarm", [](TRun &r) { r.Alarms = {8}; }, TTestResult::trFailed, "alarme 8"},
      {"voltage", [](TRun &r) { r.GenVoltage.Max = 141; }, TTestResult::trFailed,
       "tensão 120 a 141 V, fora de 105 a 140 V"},
      {"frequency", [](TRun &r) { r.GenFrequency.Min = 54.9; }, TTestResult::trFailed,
       "frequência 54,9 a 60,5 Hz"},
      {"no output", [](TRun &r) { r.GenVoltage = {}; }, TTestResult::trFailed,
       "gerador sem tensão"},
  };
  for (const Case &c : cases) {
    // A fresh copy for each row, so no change carries over to the next.
    TRun run = base;
    c.change(run);
    const TVerdict v = JudgeTest(run, TTestCriteria{}, 40, limits);
    EXPECT_EQ(v.Result, c.result) << c.name << ": " << v.Reasons;
    // An empty reason is found in any text, so for the "good" row only the result is really
    // checked.
    EXPECT_NE(v.Reasons.find(c.reason), std::string::npos) << c.name << ": " << v.Reasons;
  }
  // Criteria switched off are not judged.
  TRun light = base;
  // No energy at all would fail the load criterion, so a pass shows that it was skipped.
  light.EnergyKWh = 0;
  TTestCriteria lenient;
  lenient.CheckLoad = false;
  EXPECT_EQ(JudgeTest(light, lenient, 40, limits).Result, TTestResult::trPassed);
  // No rated power: the load is not judged, and the reasons say so.
  const TVerdict unrated = JudgeTest(light, TTestCriteria{}, 0, limits);
  EXPECT_EQ(unrated.Result, TTestResult::trPassed);
  EXPECT_NE(unrated.Reasons.find("potência nominal não informada"), std::string::npos);
  // A block that starts at 405 lacks register 404, the lower voltage limit, so no limits can be
  // made from it.
  EXPECT_FALSE(LimitsFromParameters(405, std::vector<std::uint16_t>(20)));
}

// Sets the time zone for the whole process and puts the old one back, or removes the variable if
// there was none, so that other tests are not affected.
class LisbonTime : public ::testing::Test {
protected:
  void SetUp() override {
    const char *tz = getenv("TZ");
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "Europe/Lisbon", 1);
    // Makes the C library read TZ again; changing the variable alone need not affect local times.
    tzset();
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(LisbonTime, MaintenanceIsDueByHoursOrByDateAcrossAClockChange) {
  // Packs a date into 16 bits: years since 2000 from bit 9 up, the month in bits 5 to 8, the day
  // in bits 0 to 4. 3 November 2026 is 26 * 512 + 11 * 32 + 3 = 13667.
  const auto pack = [](int y, int m, int d) {
    return static_cast<std::uint16_t>((y - 2000) << 9 | m << 5 | d);
  };
  const std::int64_t now = history::LocalTimeMs(2026, 10, 20, 15); // a week before the change
  struct Case {
    const char *name;
    std::uint16_t dueHours;
    std::uint16_t date;
    double hoursLeft;
    // Empty when the register holds no real date, such as 30 February or month 0; then only the
    // hours decide.
    std::optional<int> daysLeft;
    bool soon, overdue;
  };
  // Hours and date are judged separately and either one is enough. An overdue service also stays
  // due soon. Days are counted by calendar date: from 20 October at 15:00 to the start of 3
  // November is only 13 days and 10 hours, with the extra hour of the clock change, yet the answer
  // is 14.
  const Case cases[] = {
      {"far", 1500, pack(2027, 6, 15), 265.25, 238, false, false},
      {"hours soon", 1284, pack(2027, 6, 15), 49.25, 238, true, false},
      {"hours past", 1200, pack(2027, 6, 15), -34.75, 238, true, true},
      {"across the change", 1500, pack(2026, 11, 3), 265.25, 14, true, false},
      {"date past", 1500, pack(2026, 10, 19), 265.25, -1, true, true},
      {"no date", 1500, pack(2026, 2, 30), 265.25, std::nullopt, false, false},
      {"month 0", 1500, 0, 265.25, std::nullopt, false, false},
  };
  for (const Case &c : cases) {
    TMaintenanceRegisters regs;
    regs.DueHours = c.dueHours;
    regs.DueDate = c.date;
    regs.HourMeterS = 1234 * 3600 + 2700; // 1234.75 h
    const TMaintenanceStatus s = MaintenanceStatus(regs, now);
    EXPECT_DOUBLE_EQ(s.HoursLeft, c.hoursLeft) << c.name;
    EXPECT_EQ(s.DaysLeft, c.daysLeft) << c.name;
    EXPECT_EQ(s.DueSoon, c.soon) << c.name;
    EXPECT_EQ(s.Overdue, c.overdue) << c.name;
  }
}

} // namespace
