// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one LCD refresh: composing a page from the controller state and rebuilding the column
// buffers of both LCD lines from the new texts. It runs once a second, so microseconds are ample.

#include <benchmark/benchmark.h>

#include <array>

#include "controller/live_block.h"
#include "panel/lcd/lcd_column_buffer.h"
#include "panel/lcd/lcd_composer.h"

namespace {

using namespace panel;

// A busy controller: every register the pages read holds a value of realistic width.
TControllerState BusyState() {
  std::array<std::uint16_t, kLiveRegCount> block{};
  for (unsigned reg = kLiveFirstReg; reg <= kLiveLastReg; ++reg) {
    block[reg - 1] = static_cast<std::uint16_t>(reg * 97 % 4000);
  }
  block[kRegMaintenanceDate - 1] = 12391;
  block[kRegAlarmCode - 1] = 0;
  block[kRegStatusWord - 1] = kStatusModeAuto | kStatusCoolingDown | kStatusGenOnLoad;
  TControllerState state;
  DecodeLiveBlock(state, 1, block);
  return state;
}

// One refresh of one page: composition plus both buffers rebuilt from the resulting texts.
void BM_RefreshPage(benchmark::State &bench) {
  const TDefaultRegionalSettings regional([] { return TTimeOfDay{12, 34, 56}; });
  TLcdComposer composer(regional);
  TControllerState state = BusyState();
  TLcdColumnBuffer upper;
  TLcdColumnBuffer lower;
  const auto shown = static_cast<std::uint8_t>(bench.range(0));
  for (auto _ : bench) {
    std::uint8_t page = shown;
    bool clear = false;
    TLcdComposition out = composer.display(true, page, clear, state);
    upper.rebuild(out.Line1.value_or(""));
    lower.rebuild(out.Line2.value_or(""));
    benchmark::DoNotOptimize(upper);
    benchmark::DoNotOptimize(lower);
  }
}
BENCHMARK(BM_RefreshPage)->DenseRange(1, 23)->ArgName("page");

// Composition alone, all 23 pages per iteration; items/s is compositions per second.
void BM_ComposeAllPages(benchmark::State &bench) {
  const TDefaultRegionalSettings regional([] { return TTimeOfDay{12, 34, 56}; });
  TLcdComposer composer(regional);
  TControllerState state = BusyState();
  for (auto _ : bench) {
    for (std::uint8_t shown = 1; shown <= 23; ++shown) {
      std::uint8_t page = shown;
      bool clear = false;
      benchmark::DoNotOptimize(composer.display(true, page, clear, state));
    }
  }
  bench.SetItemsProcessed(bench.iterations() * 23);
}
BENCHMARK(BM_ComposeAllPages);

// Rebuilding both column buffers from two full twenty-character lines.
void BM_RebuildBothBuffers(benchmark::State &bench) {
  TLcdColumnBuffer upper;
  TLcdColumnBuffer lower;
  for (auto _ : bench) {
    upper.rebuild("V Rede R-N  S-N  T-N");
    lower.rebuild("60,0|  220  221  219");
    benchmark::DoNotOptimize(upper);
    benchmark::DoNotOptimize(lower);
  }
}
BENCHMARK(BM_RebuildBothBuffers);

} // namespace

BENCHMARK_MAIN();
