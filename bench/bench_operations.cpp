// SPDX-License-Identifier: GPL-3.0-or-later
// The operations log's figures on a real file: a year of one unit as the recording keeps it (the
// last 30 days as one-second samples, the eleven months before as minute aggregates with their
// events), a test run every day and a mains failure every week. Deriving all of it from scratch,
// deriving one more day incrementally, and the monthly PDF of five units.
//
//   QT_QPA_PLATFORM=offscreen build/<dir>/bench/bench_operations

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "operations/operations_log.h"
#include "operations/operations_store.h"
#include "operations/report_data.h"
#include "recording/history_reader.h"
#include "recording/recorder.h"
#include "recording/sample_rows.h"
#include "recording/sqlite_db.h"
#include "reports/pdf_report.h"

namespace {

using namespace recording;
using Clock = std::chrono::steady_clock;
using std::chrono::system_clock;

// In seconds, unlike kT0, which is in milliseconds. Times handed to the recorder and the log are
// therefore built as kT0 + second * 1000.
constexpr std::int64_t kDay = 86400;
// Days 0 to 334 are written as minute aggregates and days 335 to 364 as one-second samples.
constexpr int kDays = 365, kSampleDays = 30;
// Midnight UTC of 1 January 2026 (the zone does not matter to the figures).
constexpr std::int64_t kT0 = 1767225600000;

struct Folder {
  Folder() {
    // mkdtemp replaces the six X in place, so the pattern itself becomes the folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "z48ops-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    // The overload with an error code keeps the destructor from throwing when the removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// The set's day: a test run on load from 10:00 to 10:35; every seventh day a mains failure
// from 03:00 to 03:45, the set on load from 03:00:20 and running until 03:47.
struct TState {
  bool Running = false, MainsOk = true, GenOnLoad = false, Test = false;
};
// Depends on nothing but the second, so minutes, events and samples written by separate calls
// agree. In a test the load comes 30 s after the start, at 10:00:30, and goes at 10:35 together
// with the engine.
TState StateAt(std::int64_t second) {
  const std::int64_t day = second / kDay, s = second % kDay;
  TState t;
  if (s >= 36000 && s < 38100) {
    t.Running = t.Test = true;
    t.GenOnLoad = s >= 36030;
  }
  // Days 3, 10, 17 and so on. This window ends at 03:47, long before the test at 10:00, so
  // overwriting Running here loses nothing from the block above.
  if (day % 7 == 3 && s >= 10800 && s < 13620) {
    t.MainsOk = s >= 13500;
    t.Running = s >= 10810;
    t.GenOnLoad = s >= 10820 && s < 13500;
  }
  return t;
}

TSample Sample(std::uint8_t unit, std::int64_t second) {
  const TState st = StateAt(second);
  TSample x;
  x.Unit = unit;
  x.TimeMs = kT0 + second * 1000;
  // A repeatable ripple of 0 to 4 instead of random numbers, so each run of the program writes the
  // same data. Second 0 with c = 2 gives 26 % 5 = 1, a frequency of 601.
  const auto noise = [&](int c) { return static_cast<std::int64_t>((second * 7 + c * 13) % 5); };
  if (st.MainsOk)
    for (int c : {chMainsVoltageRN, chMainsVoltageSN, chMainsVoltageTN})
      x.Values[c] = 127 + noise(c);
  if (st.Running) {
    for (int c : {chGenVoltageUN, chGenVoltageVN, chGenVoltageWN})
      x.Values[c] = 127 + noise(c);
    x.Values[chGenFrequency] = 600 + noise(2);
    x.Values[chEngineSpeed] = 1800 + noise(7);
    x.Values[chOilPressure] = 420 + noise(6);
    x.Values[chWaterTemperature] = 82;
  } else {
    x.Values[chWaterTemperature] = 35;
  }
  if (st.GenOnLoad) {
    for (int c : {chCurrentL1, chCurrentL2, chCurrentL3})
      x.Values[c] = 80 + noise(c);
    x.Values[chActivePower] = 150 + noise(3);
  }
  x.Values[chBatteryVoltage] = 138;
  // Built from the same state as the values above, so the two cannot disagree. Idle with mains
  // gives 1 + 4 + 64 = 69, a mains failure on load 2 + 8 + 64 = 74, a test on load 1 + 2 + 8 + 128
  // = 139.
  x.Values[chStatusWord] = (st.MainsOk ? 1 : 0) | (st.Running ? 2 : 0) |
                           (st.MainsOk && !st.GenOnLoad ? 4 : 0) | (st.GenOnLoad ? 8 : 0) |
                           (st.Test ? 128 : 64);
  return x;
}

// Minute aggregates and events for days [fromDay, toDay), written straight into the file.
void WriteMinutes(const std::string &path, std::uint8_t unit, int fromDay, int toDay) {
  {
    TRecorder recorder({.Path = path}); // creates and migrates the file
    recorder.SetUnit({unit, "Gerador " + std::to_string(unit)});
  }
  TDatabase db(path, TDatabase::TMode::dmReadWriteCreate);
  // One transaction around the whole range: 335 days are 482400 aggregates, and SQLite would
  // otherwise commit each statement by itself.
  TTransaction transaction(db);
  TStatement upsert(db, AggregateUpsertSql());
  TStatement event(db, "INSERT INTO events (t, unit, kind, code, previous, text) "
                       "VALUES (?1, ?2, ?3, ?4, 0, '')");
  // The second before the range, so that a change on its very first second still gives an event.
  // For day 0 this is second -1, which falls in no window and yields the idle state with mains
  // present.
  TState before = StateAt(static_cast<std::int64_t>(fromDay) * kDay - 1);
  // Steps by seconds although the aggregates are per minute, because changes fall inside minutes,
  // such as the engine start at 03:00:10.
  for (std::int64_t second = fromDay * kDay; second < toDay * kDay; ++second) {
    const TState now = StateAt(second);
    const auto add = [&](const char *kind, std::int64_t code = 0) {
      event.Bind(1, kT0 + second * 1000).Bind(2, static_cast<std::int64_t>(unit)).Bind(3, kind);
      event.Bind(4, code);
      event.Run();
    };
    // Each state is compared on its own, so one second can give several events. At 10:35:00 the
    // mode change, the engine stop and the load drop are all written with the same time.
    if (now.MainsOk != before.MainsOk)
      add(now.MainsOk ? "mains_returned" : "mains_failed");
    if (now.Test != before.Test)
      add("mode_changed", now.Test ? 4 : 3);
    if (now.Running != before.Running)
      add(now.Running ? "engine_started" : "engine_stopped");
    if (now.GenOnLoad != before.GenOnLoad)
      add(now.GenOnLoad ? "generator_on_load" : "generator_off_load");
    before = now;
    if (second % 60 == 0) {
      // The minute's middle second stands for all 60, with the same value in the three figures of
      // a channel. The minute of 03:00 is read at 03:00:30, so it shows the set on load
      // throughout, while the events keep the exact seconds.
      const TSample s = Sample(unit, second + 30);
      TAggregate a;
      a.MinuteMs = kT0 + second * 1000;
      a.Unit = unit;
      a.Count = 60;
      for (std::size_t c = 0; c < kChannelCount; ++c)
        a.Values[c] = {static_cast<double>(s.Values[c]), static_cast<double>(s.Values[c]),
                       static_cast<double>(s.Values[c])};
      RunAggregateUpsert(upsert, a);
    }
  }
  transaction.Commit();
}

void WriteSamples(const std::string &path, std::uint8_t unit, int fromDay, int toDay) {
  // The limits of 1 TiB and 400 days lie well above this data, whose span is 365 days at most.
  TRecorder recorder({.Path = path, .SizeLimitBytes = 1ull << 40,
                      .FullResolution = std::chrono::hours(24 * 400)});
  for (std::int64_t second = fromDay * kDay; second < toDay * kDay; ++second) {
    recorder.AddSample(Sample(unit, second));
    // Batches of 600 samples, flushed with the simulated time instead of the real clock, so the
    // recorder's idea of now follows the data.
    if (second % 600 == 599)
      recorder.Flush(system_clock::time_point(std::chrono::milliseconds(kT0 + second * 1000)));
  }
  recorder.Flush(system_clock::time_point(std::chrono::milliseconds(kT0 + toDay * kDay * 1000)));
}

// The year file, made once per run of the program.
const std::string &YearFile() {
  // Static, so the folder outlives the benchmarks and is removed at program exit. Callers work on
  // a copy, since deriving writes to the file it is given.
  static Folder folder;
  static std::string path;
  if (path.empty()) {
    path = folder.path + "/year.sqlite3";
    WriteMinutes(path, 1, 0, kDays - kSampleDays);
    WriteSamples(path, 1, kDays - kSampleDays, kDays);
  }
  return path;
}

operations::TOperationsOptions Options(const std::string &path) {
  operations::TOperationsOptions o;
  o.Path = path;
  o.RatedKw[1] = 40;
  return o;
}

void BM_DeriveAYearFromScratch(benchmark::State &state) {
  const std::string &year = YearFile();
  Folder folder;
  std::size_t runs = 0, outages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string copy = folder.path + "/copy.sqlite3";
    // VACUUM INTO refuses a target that already has content, and a copy left from the previous
    // iteration would already hold derived results.
    std::filesystem::remove(copy);
    {
      TDatabase db(year, TDatabase::TMode::dmReadWriteCreate);
      db.Execute("VACUUM INTO '" + copy + "'");
    }
    state.ResumeTiming();
    operations::TOperationsLog log(Options(copy));
    log.Update(kT0 + kDays * kDay * 1000 + 60000);
    state.PauseTiming();
    // To be read against the input: 365 test runs and 52 mains failures, on days 3, 10 and so on
    // up to 360.
    runs = log.Store().Runs(1, 0, INT64_MAX).size();
    outages = log.Store().Outages(1, 0, INT64_MAX).size();
    state.ResumeTiming();
  }
  state.counters["runs"] = static_cast<double>(runs);
  state.counters["outages"] = static_cast<double>(outages);
}
BENCHMARK(BM_DeriveAYearFromScratch)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DeriveOneMoreDay(benchmark::State &state) {
  Folder folder;
  const std::string path = folder.path + "/days.sqlite3";
  WriteSamples(path, 1, 0, 3);
  operations::TOperationsLog log(Options(path));
  // Takes in the first three days before timing starts, leaving one new day for each timed update.
  // The log stays open across the iterations.
  log.Update(kT0 + 3 * kDay * 1000);
  int day = 3;
  for (auto _ : state) {
    state.PauseTiming();
    WriteSamples(path, 1, day, day + 1);
    // Advanced before the update, whose time is the end of the new day: the first iteration writes
    // day 3 and updates to the start of day 4. That day also has a mains failure, the other three
    // do not.
    ++day;
    state.ResumeTiming();
    log.Update(kT0 + day * kDay * 1000);
  }
  state.counters["runs"] = static_cast<double>(log.Store().Runs(1, 0, INT64_MAX).size());
}
BENCHMARK(BM_DeriveOneMoreDay)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_MonthlyPdfOfFiveUnits(benchmark::State &state) {
  Folder folder;
  const std::string path = folder.path + "/five.sqlite3";
  for (std::uint8_t unit = 1; unit <= 5; ++unit)
    WriteMinutes(path, unit, 0, 31);
  operations::TOperationsLog log(Options(path));
  // Must come before the reports, which read the derived results through a read-only connection of
  // their own.
  log.Update(kT0 + 32 * kDay * 1000);
  TDatabase db(path, TDatabase::TMode::dmReadOnly);
  operations::TOperationsStore store(db);
  THistoryReader reader(path);
  std::vector<std::pair<std::uint8_t, std::string>> units;
  for (const auto &u : reader.Units())
    units.emplace_back(u.Unit, u.Name);
  // The length and the label are fixed for January, so they have to change together with kT0.
  operations::TPeriod month{kT0, kT0 + 31 * kDay * 1000, "janeiro de 2026", {}};
  const std::string pdf = folder.path + "/month.pdf";
  for (auto _ : state) {
    auto report = operations::CollectReport(store, units, 0, month, kT0 + 32 * kDay * 1000);
    reports::WritePdfReport(report, reader, QString::fromStdString(pdf));
  }
  state.counters["pdf_KiB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024;
  // The folder and its PDF vanish when this function returns; setting the variable to a file path
  // keeps a copy to look at.
  if (const char *keep = getenv("Z48_BENCH_KEEP_PDF"))
    std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
}
BENCHMARK(BM_MonthlyPdfOfFiveUnits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  // Has to precede the application object, which picks its platform on construction. A value
  // already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
