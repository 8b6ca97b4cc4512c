// SPDX-License-Identifier: GPL-3.0-or-later
// The recording's figures on a real file: one second's batch of five samples (median and 95th
// percentile), the file's size per unit and day at one sample a second, and reading one day out
// of a month of one unit's samples.
//
//   build/<dir>/bench/bench_recording

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "recording/history_reader.h"
#include "recording/recorder.h"
#include "recording/sqlite_db.h"

namespace {

using namespace recording;
using Clock = std::chrono::steady_clock;
using std::chrono::system_clock;

// A whole number of minutes, so second 0 of the data falls on a minute boundary and each 60-sample
// batch in FillDays covers exactly one minute.
constexpr std::int64_t kT0 = 29433333LL * 60000;
constexpr std::int64_t kDaySeconds = 86400;

struct Folder {
  Folder() {
    // mkdtemp writes the unique name over the X characters in place, so it needs this writable
    // string and not a temporary.
    std::string pattern = (std::filesystem::temp_directory_path() / "z48bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    // The error code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// A plausible sample: mains values with a little noise, as a running set shows them.
TSample Sample(std::uint8_t unit, std::int64_t second) {
  TSample s;
  s.Unit = unit;
  s.TimeMs = kT0 + second * 1000;
  // Gives 0 to 4 from the second and the channel, with no random source, so each run writes the
  // same data. Second 1 and c = 2 give (7 + 26) % 5 = 3; the pattern repeats every 5 seconds.
  const auto noise = [&](int c) { return static_cast<std::int64_t>((second * 7 + c * 13) % 5); };
  for (int c : {chMainsVoltageRN, chMainsVoltageSN, chMainsVoltageTN})
    s.Values[c] = 127 + noise(c);
  for (int c : {chMainsVoltageRS, chMainsVoltageST, chMainsVoltageTR, chGenVoltageUV,
                chGenVoltageVW, chGenVoltageWU})
    s.Values[c] = 220 + noise(c);
  for (int c : {chGenVoltageUN, chGenVoltageVN, chGenVoltageWN})
    s.Values[c] = 127 + noise(c);
  s.Values[chMainsFrequency] = 600 + noise(1);
  s.Values[chGenFrequency] = 600 + noise(2);
  for (int c : {chCurrentL1, chCurrentL2, chCurrentL3})
    s.Values[c] = 80 + noise(c);
  s.Values[chActivePower] = 520 + noise(3);
  s.Values[chReactivePower] = 90 + noise(4);
  s.Values[chApparentPower] = 530 + noise(5);
  s.Values[chPowerFactor] = 98;
  s.Values[chBatteryVoltage] = 138;
  s.Values[chOilPressure] = 420 + noise(6);
  s.Values[chWaterTemperature] = 82;
  s.Values[chEngineSpeed] = 1800 + noise(7);
  // The one channel that grows with every sample; the others are constant or cycle through the
  // noise.
  s.Values[chHourMeter] = 3600 * 1234 + second;
  s.Values[chStatusWord] = 0x004B;
  return s;
}

// Nearest-rank percentile on a sorted copy, which needs at least one value. With 2000 times, p =
// 0.95 gives 0.95 * 1999 = 1899.05, so index 1899; p = 0.5 gives 999.5, which rounds up to index
// 1000.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(std::lround(p * double(v.size() - 1))))];
}

void BM_BatchOfFiveSamples(benchmark::State &state) {
  Folder folder;
  TRecorder recorder({.Path = folder.path + "/h.sqlite3"});
  std::vector<double> us;
  std::int64_t second = 0;
  for (auto _ : state) {
    for (std::uint8_t unit = 1; unit <= 5; ++unit)
      recorder.AddSample(Sample(unit, second));
    // The clock starts after the samples are queued, so the counters measure the flush alone,
    // while the library's own time also includes building and adding the five samples.
    const auto t0 = Clock::now();
    recorder.Flush(system_clock::time_point(std::chrono::milliseconds(kT0 + second * 1000)));
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    // Moves time on so that no batch repeats a unit and time already written; 2000 iterations
    // cover 33 min 20 s of recording.
    ++second;
  }
  state.counters["median_ms"] = Percentile(us, 0.5) / 1000;
  state.counters["p95_ms"] = Percentile(us, 0.95) / 1000;
}

// Fills `path` with `days` of one unit's samples, 60 to a batch (the rows are what the file
// holds; the batch size only changes how fast this goes).
void FillDays(const std::string &path, int days) {
  TRecorder recorder({.Path = path});
  for (std::int64_t second = 0; second < days * kDaySeconds; ++second) {
    recorder.AddSample(Sample(1, second));
    // Flushes at seconds 59, 119 and so on. A day is 1440 full batches, so whole days leave no
    // sample waiting at the end.
    if (second % 60 == 59)
      recorder.Flush(system_clock::time_point(std::chrono::milliseconds(kT0 + second * 1000)));
  }
}

void BM_FileSizePerUnitAndDay(benchmark::State &state) {
  Folder folder;
  const std::string path = folder.path + "/h.sqlite3";
  for (auto _ : state)
    FillDays(path, 1);
  TDatabase db(path, TDatabase::TMode::dmReadWriteCreate);
  // Moves what is still in the write-ahead log into the main file, so that the page counts below
  // describe the complete data.
  db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  // Free pages are part of page_count but hold no data, so they are taken off: 1000 pages with 20
  // free at 4096 bytes are 980 * 4096 = 4014080 bytes.
  const auto used = (*db.QueryInt("PRAGMA page_count") - *db.QueryInt("PRAGMA freelist_count")) *
                    *db.QueryInt("PRAGMA page_size");
  state.counters["MiB_per_unit_day"] = static_cast<double>(used) / (1 << 20);
  // Right only for one unit and one day, as filled above: 86400 samples.
  state.counters["bytes_per_sample"] = static_cast<double>(used) / kDaySeconds;
}

void BM_OneDayOutOfAMonth(benchmark::State &state) {
  Folder folder;
  const std::string path = folder.path + "/h.sqlite3";
  // Writes 30 * 86400 = 2592000 samples before the loop, outside the timing.
  FillDays(path, 30);
  THistoryReader reader(path);
  std::vector<double> ms;
  std::size_t rows = 0;
  int day = 0;
  for (auto _ : state) {
    // Each iteration reads another day, so 20 iterations cover days 0 to 19 and none is read
    // twice. The remainder keeps longer runs inside the 30 days written.
    const std::int64_t from = kT0 + (day % 30) * kDaySeconds * 1000;
    const auto t0 = Clock::now();
    // The time includes building the whole result, of which only the row count is kept.
    rows = reader.Samples(1, from, from + kDaySeconds * 1000).size();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    ++day;
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

} // namespace

BENCHMARK(BM_BatchOfFiveSamples)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// A single iteration, because a second would write the same times into the same file again.
BENCHMARK(BM_FileSizePerUnitAndDay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDayOutOfAMonth)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
