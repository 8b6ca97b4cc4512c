// SPDX-License-Identifier: GPL-3.0-or-later
// The line service polling five units on a paced 9600 8N1 line (z48sim --pace), every interval
// 0, against the line's own limit and against libmodbus polling the same five units in a loop.
//
//   build/<dir>/bench/bench_line
//
// The line's limit for one poll: request 8 bytes + reply 5 + 2 x 61 = 127 bytes, 10 bits each
// at 9600 bit/s = 140.6 ms, plus 3.5 character times of silence before each frame (2 x 3.6 ms):
// 147.9 ms, 6.76 polls a second.

#include <benchmark/benchmark.h>

#include <modbus.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "line/line_service.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each character is 10 bits on an 8N1 line (start, 8 data, stop), so it lasts about 1041.7 us.
constexpr double kCharUs = 10 * 1e6 / 9600;
// 135 characters of data and 7 of silence make 142, times 1.0417 ms = 147.9 ms.
constexpr double kPollLimitMs = ((8 + 127) * kCharUs + 2 * 3.5 * kCharUs) / 1000;
constexpr auto kRun = 10s;

const std::vector<std::string> kSimArgs = {"--address", "1,2,3,4,5", "--pace"};

void BM_ServiceFiveUnitsPaced(benchmark::State &state) {
  // Declared first so that it is destroyed last: the service goes before the connection it was
  // built on, and both go before the simulator at the other end of the line.
  testsupport::SimProcess sim(Z48SIM_PATH, kSimArgs);
  modbus::TModbusConnection connection;
  connection.SetPort(sim.LinkPath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  line::TLineService service(connection);
  service.SetUnits(
      {{"1", 1, true}, {"2", 2, true}, {"3", 3, true}, {"4", 4, true}, {"5", 5, true}});
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 0ms, .OthersInterval = 0ms});
  connection.Open();
  std::uint64_t valid = 0;
  double seconds = 0, fewest = 0, most = 0;
  for (auto _ : state) {
    service.Start();
    // Waits at most 5 s for unit 1's first valid reply, so that start-up stays out of the counted
    // window.
    service.RunUntil([&] { return service.Health(1).Valid > 0; }, 5s); // the line drained
    // Sums the valid replies of all five units. It is called at both ends of the window and the
    // difference is the result, because replies from the start-up wait are already in the
    // counters.
    const auto before = [&] {
      std::uint64_t n = 0;
      for (std::uint8_t a = 1; a <= 5; ++a)
        n += service.Health(a).Valid;
      return n;
    };
    const std::uint64_t start = before();
    // Six slots so that the address itself, 1 to 5, is the index; slot 0 stays unused.
    std::array<std::uint64_t, 6> unitStart{};
    for (std::uint8_t a = 1; a <= 5; ++a)
      unitStart[a] = service.Health(a).Valid;
    const auto t0 = Clock::now();
    // The condition is never true, so the call runs for the whole of kRun.
    service.RunUntil([] { return false; },
                     std::chrono::duration_cast<std::chrono::milliseconds>(kRun));
    // The rate is taken over the time really elapsed, which need not be exactly the 10 s asked
    // for.
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    valid = before() - start;
    for (std::uint8_t a = 1; a <= 5; ++a) {
      const auto n = static_cast<double>(service.Health(a).Valid - unitStart[a]);
      // Unit 1 seeds both extremes. Without that, fewest would stay at its initial 0 whatever the
      // units did.
      fewest = a == 1 ? n : std::min(fewest, n);
      most = a == 1 ? n : std::max(most, n);
    }
    service.Stop();
    // After Stop the service is still run, for up to 5 s, until it is no longer busy, so the next
    // step does not begin in the middle of a poll.
    service.RunUntil([&] { return !service.Busy(); }, 5s);
  }
  const double rate = static_cast<double>(valid) / seconds;
  state.counters["polls_per_s"] = rate;
  state.counters["limit_per_s"] = 1000 / kPollLimitMs;
  // Share of the line's capacity in use: 6 polls a second would give 6 * 147.9 / 1000 = 0.89.
  state.counters["of_limit"] = rate * kPollLimitMs / 1000;
  state.counters["fewest_of_a_unit"] = fewest; // every unit gets its turn
  state.counters["most_of_a_unit"] = most;
  state.counters["median_ms_unit1"] =
      static_cast<double>(service.Health(1).MedianResponse.count()) / 1000;
}

void BM_LibmodbusFiveUnitsPaced(benchmark::State &state) {
  testsupport::SimProcess sim(Z48SIM_PATH, kSimArgs);
  modbus_t *ctx = modbus_new_rtu(sim.LinkPath().c_str(), 9600, 'N', 8, 1);
  if (!ctx || modbus_connect(ctx) != 0) {
    state.SkipWithError("libmodbus could not open the line");
    return;
  }
  modbus_set_response_timeout(ctx, 1, 0);
  std::uint16_t regs[61];
  std::uint64_t valid = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Goes round the units 1, 2, 3, 4, 5, 1, since 5 % 5 + 1 = 1. The clock is checked only
    // between reads, so the last read may end after kRun; the time taken below includes that
    // excess.
    for (int slave = 1; Clock::now() - t0 < kRun; slave = slave % 5 + 1) {
      modbus_set_slave(ctx, slave);
      // The call returns the number of registers read, or -1 on failure, so only a full reply adds
      // 1. A failed read still uses up its unit's turn.
      valid += modbus_read_registers(ctx, 1, 61, regs) == 61;
    }
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  modbus_close(ctx);
  modbus_free(ctx);
  const double rate = static_cast<double>(valid) / seconds;
  state.counters["polls_per_s"] = rate;
  state.counters["limit_per_s"] = 1000 / kPollLimitMs;
  state.counters["of_limit"] = rate * kPollLimitMs / 1000;
}

} // namespace

// One iteration already holds a 10 s run, and the counters are computed from the values of the
// last one.
BENCHMARK(BM_ServiceFiveUnitsPaced)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibmodbusFiveUnitsPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

BENCHMARK_MAIN();
