// SPDX-License-Identifier: GPL-3.0-or-later
// The controller state's hot paths: decoding one live block (once a second) and the needle
// tick (twenty times a second), which must stay allocation-free.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "controller/live_block.h"
#include "controller/needles.h"

namespace {

std::vector<std::uint16_t> SampleBlock() {
  std::vector<std::uint16_t> block(61);
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<std::uint16_t>(100 + 7 * i);
  block[58 - 1] = 0x0E9F;
  block[60 - 1] = 0x014B;
  return block;
}

void BM_DecodeLiveBlock(benchmark::State &s) {
  const auto block = SampleBlock();
  panel::TControllerState state;
  for (auto _ : s) {
    auto leds = panel::DecodeLiveBlock(state, 1, block);
    benchmark::DoNotOptimize(leds);
    benchmark::DoNotOptimize(state);
  }
}
BENCHMARK(BM_DecodeLiveBlock);

void BM_NeedleTick(benchmark::State &s) {
  const auto block = SampleBlock();
  panel::TControllerState state;
  panel::DecodeLiveBlock(state, 1, block);
  panel::TNeedles needles;
  std::uint16_t target = 0;
  for (auto _ : s) {
    // Keep the needles moving so the tick never settles into a trivial case.
    state.Regs[panel::kRegGenVoltageUV] = target;
    target = static_cast<std::uint16_t>(target == 0 ? 600 : 0);
    needles.Tick(state);
    benchmark::DoNotOptimize(needles);
  }
}
BENCHMARK(BM_NeedleTick);

} // namespace

BENCHMARK_MAIN();
