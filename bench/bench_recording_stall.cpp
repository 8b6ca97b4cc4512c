// SPDX-License-Identifier: GPL-3.0-or-later
// The owner's loop while the disk stalls: a 100 ms poll loop (a sample per poll, the recorder's
// Tick each time, as the panel's timers do) writes into a history file on a file system made slow
// on purpose (bench/slowfs: every write and fsync waits the milliseconds in its control file).
// For the recorder written on the owner's thread and for the recorder on its writer thread, it
// prints the poll period the loop kept: median, 99th percentile and worst, before and during a
// stall.
//
//   bench/bench_recording_stall.sh    (mounts slowfs, runs this, unmounts)
//   bench_recording_stall FOLDER_ON_SLOWFS CONTROL_FILE [STALL_MS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "recording/recorder.h"
#include "recording/recorder_thread.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

recording::TSample Sample(std::int64_t ms) {
  recording::TSample s;
  s.Unit = 1;
  s.TimeMs = ms;
  for (std::size_t c = 0; c < recording::kChannelCount; ++c)
    s.Values[c] = static_cast<std::int64_t>((ms / 100 + static_cast<std::int64_t>(c)) % 400);
  return s;
}

void SetDelay(const std::string &control, int ms) {
  std::ofstream(control) << ms << "\n";
}

struct TFigures {
  double Median = 0, P99 = 0, Worst = 0;
};

TFigures Figures(std::vector<double> periods) {
  std::sort(periods.begin(), periods.end());
  TFigures f;
  if (periods.empty())
    return f;
  f.Median = periods[periods.size() / 2];
  f.P99 = periods[std::min(periods.size() - 1, periods.size() * 99 / 100)];
  f.Worst = periods.back();
  return f;
}

// Runs the 100 ms poll loop for `seconds`; returns the periods it kept (ms).
std::vector<double> PollLoop(recording::TRecordSink &sink, int seconds) {
  std::vector<double> periods;
  auto next = Clock::now();
  auto last = next;
  const auto end = next + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    next += 100ms;
    std::this_thread::sleep_until(next);
    const auto now = Clock::now();
    periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    const auto wall = std::chrono::system_clock::now();
    sink.AddSample(
        Sample(std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch())
                   .count()));
    sink.Tick(wall);
  }
  return periods;
}

void Report(const char *who, const char *phase, const TFigures &f) {
  std::printf("%-34s %-22s median %7.1f ms  p99 %7.1f ms  worst %7.1f ms\n", who, phase, f.Median,
              f.P99, f.Worst);
}

void Run(const char *who, recording::TRecordSink &sink, const std::string &control,
         int stallMs) {
  SetDelay(control, 0);
  Report(who, "disk normal (10 s)", Figures(PollLoop(sink, 10)));
  SetDelay(control, stallMs);
  Report(who, "disk stalled (10 s)", Figures(PollLoop(sink, 10)));
  SetDelay(control, 0);
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_recording_stall FOLDER_ON_SLOWFS CONTROL_FILE [STALL_MS]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string control = argv[2];
  const int stallMs = argc > 3 ? std::stoi(argv[3]) : 500;
  std::printf("every write and fsync of the file waits %d ms while stalled\n", stallMs);
  {
    SetDelay(control, 0);
    recording::TRecorder recorder({.Path = folder + "/owner.sqlite3"});
    Run("recorder on the owner's thread", recorder, control, stallMs);
    SetDelay(control, 0);
  }
  {
    SetDelay(control, 0);
    recording::TRecorderThread recorder({.Path = folder + "/writer.sqlite3"}, {});
    Run("recorder on its writer thread", recorder, control, stallMs);
    SetDelay(control, 0);
    std::printf("batches still queued at the end of the stall: %zu\n", recorder.QueuedBatches());
  }
  return 0;
}
