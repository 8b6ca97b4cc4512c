// SPDX-License-Identifier: GPL-3.0-or-later
// Live block decoding with arbitrary start, count and values: nothing may be read beyond the
// values delivered, and a block that is not decoded must leave the state exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "controller/live_block.h"
#include "controller/needles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 4)
    return 0;
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
  };
  const std::uint16_t start = word(0);
  const std::uint16_t count = word(2);
  // Exactly the delivered values on the heap, so any read past them is an ASan report.
  std::vector<std::uint16_t> values((size - 4) / 2);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = word(4 + 2 * i);

  panel::TControllerState state;
  state.Regs[panel::kRegStatusWord] = 0x00F0;
  state.Mode = panel::TOperatingMode::omTest;
  const panel::TControllerState before = state;

  panel::TLiveBlockHandler handler(state);
  std::size_t logged = 0;
  bool ledsShown = false;
  handler.LogSingleRegister = [&](std::uint32_t reg, std::uint16_t, int) {
    if (reg != static_cast<std::uint32_t>(start) + logged)
      std::abort();
    ++logged;
  };
  handler.OnStatusLeds = [&](const panel::TStatusLeds &) { ledsShown = true; };
  const auto route = handler.HoldingRegistersRead(start, count, values);

  const std::size_t delivered = count < values.size() ? count : values.size();
  if (logged != delivered)
    std::abort();
  const bool decodable = start == panel::kLiveFirstReg;
  if (route != panel::TBlockRoute::brLive && state != before)
    std::abort();
  if (!decodable && state != before)
    std::abort();
  if (ledsShown != (decodable && delivered >= panel::kRegStatusWord))
    std::abort();
  if (static_cast<unsigned>(state.Mode) > static_cast<unsigned>(panel::TOperatingMode::omTest))
    std::abort();

  panel::TNeedles needles;
  needles.Tick(state);
  if (state.Regs[panel::kRegOilPressure] > panel::kMaxOilPressure ||
      state.Regs[panel::kRegWaterTemperature] > panel::kMaxWaterTemperature)
    std::abort();
  panel::RefreshAlarmCode(state);
  return 0;
}
