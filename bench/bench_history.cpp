// SPDX-License-Identifier: GPL-3.0-or-later
// The history window on a full month of one unit (one sample a second for 30 days, as the panel
// records it, with the minute aggregates the recorder writes beside them): opening "30 dias" to
// the first drawn plot, a pan step with every channel ticked (median and 95th percentile, as
// counters, for "30 dias" and for "Hoje"), the window's memory, and the CSV of the month.
//
//   build/<dir>/bench/bench_history      (about 30 s to write the month first)

#include <benchmark/benchmark.h>

#include <QApplication>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/z48plus/history_plot.h"
#include "apps/z48plus/history_window.h"
#include "history/csv_export.h"
#include "history/history_fixture.h"
#include "history/trend_channels.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TMonth {
  TMonth() {
    historytest::UseZone("Europe/Lisbon");
    std::string pattern = (std::filesystem::temp_directory_path() / "z48hist-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    path = folder + "/history.sqlite3";
    const auto at = [](std::int64_t ms) {
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
    };
    recording::TRecorder r({.Path = path});
    r.SetUnit({1, "Gerador 1"});
    historytest::AddEvents(r, times, 1);
    for (std::int64_t t = times.SamplesTo - 30 * history::kDayMs; t < times.SamplesTo; t += 1000) {
      r.AddSample(historytest::MakeSample(times, 1, t));
      if (r.PendingRows() >= 50000)
        r.Flush(at(times.Now));
    }
    r.Flush(at(times.Now));
  }
  ~TMonth() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  historytest::TFixtureTimes times;
  std::string folder, path;
};

TMonth &Month() {
  static TMonth month;
  return month;
}

std::unique_ptr<z48plus::THistoryWindow> OpenWindow(bool everyChannel) {
  z48plus::THistoryWindow::TOptions o;
  o.path = QString::fromStdString(Month().path);
  o.now = [now = Month().times.Now] { return now; };
  auto w = std::make_unique<z48plus::THistoryWindow>(o);
  w->show();
  if (everyChannel)
    for (std::size_t k = 0; k < history::kTrendCount; ++k)
      w->SetTrendTicked(k, true);
  return w;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

void BM_OpenThirtyDays(benchmark::State &state) {
  Month();
  for (auto _ : state) {
    auto w = OpenWindow(false);
    w->ShowSpan(history::TSpanKind::skThirtyDays);
    w->Plot().replot(QCustomPlot::rpImmediateRefresh);
    benchmark::DoNotOptimize(w->Plot().graphCount());
  }
}
BENCHMARK(BM_OpenThirtyDays)->Unit(benchmark::kMillisecond)->Iterations(5);

// One step of a drag, 2 % of the width, drawn: what the operator waits for while dragging.
void BM_PanStep(benchmark::State &state) {
  Month();
  const auto kind = static_cast<history::TSpanKind>(state.range(0));
  auto w = OpenWindow(true);
  w->ShowSpan(kind);
  w->Plot().replot(QCustomPlot::rpImmediateRefresh);
  const double opened = ResidentMiB();
  std::vector<double> steps;
  double direction = -1;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double width = w->Plot().xAxis->range().size();
    if (steps.size() % 100 == 0)
      direction = -direction;
    w->Plot().xAxis->moveRange(direction * 0.02 * width);
    w->Plot().replot(QCustomPlot::rpImmediateRefresh);
    steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(steps.begin(), steps.end());
  state.counters["median_ms"] = steps[steps.size() / 2];
  state.counters["p95_ms"] = steps[steps.size() * 95 / 100];
  // The whole program's resident memory with the window open: an upper bound of the window's.
  state.counters["process_MiB"] = std::max(opened, ResidentMiB());
  state.counters["slow_steps"] = static_cast<double>(
      std::count_if(steps.begin(), steps.end(), [](double ms) { return ms > 100; }));
}
BENCHMARK(BM_PanStep)
    ->Arg(static_cast<int>(history::TSpanKind::skThirtyDays))
    ->Arg(static_cast<int>(history::TSpanKind::skToday))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// "Exportar CSV..." of the whole month: what the export thread takes (the window goes on).
void BM_ExportThirtyDaysCsv(benchmark::State &state) {
  Month();
  recording::THistoryReader reader(Month().path);
  for (auto _ : state) {
    std::ofstream out(Month().folder + "/month.csv", std::ios::binary | std::ios::trunc);
    const auto rows = history::WriteCsv(
        reader, 1, history::SpanFor(history::TSpanKind::skThirtyDays, Month().times.Now), out);
    state.counters["rows"] = static_cast<double>(rows);
  }
}
BENCHMARK(BM_ExportThirtyDaysCsv)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
