// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb as a technician runs it: `z48mb --repeat 200` over the 61-register live block against
// z48sim at real 9600 8N1 line time (--pace). Its own timing summary gives the mean; the target
// is at most 1.02 x (line time + the silence that ends the reply). libmodbus's client loop on the
// same line is reported beside it.
//
//   build/<dir>/bench/bench_z48mb

#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "modbus/modbus_connection.h"
#include "support/sim_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Polls = 200;

// 8 request and 127 reply bytes of 10 bits at 9600 bit/s, and the silence after the reply.
double LineLimitMs() {
  modbus::TModbusConnection reference;
  reference.SetBaudRate(modbus::br9600);
  return (8.0 + 127.0) * 10.0 * 1000.0 / 9600.0 + reference.SilentTime();
}

// Returns the output of `command` (run through the shell). Raises when it fails.
std::string Output(const std::string &command) {
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, n);
  const int status = pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(command + " failed: " + out);
  return out;
}

#ifdef Z48SIM_PATH
void BM_Z48mbRepeatPaced(benchmark::State &state) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--pace"});
  const std::string command = std::string(Z48MB_PATH) + " -q -b 9600 -P none -0 -r 1 -c 61 " +
                              "--repeat " + std::to_string(Polls) + " " + sim.LinkPath();
  double mean = 0, median = 0, p95 = 0;
  for (auto _ : state) {
    const std::string out = Output(command);
    const auto at = out.find("timing mean ");
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "timing mean %lf ms median %lf ms p95 %lf", &mean, &median,
                    &p95) != 3)
      state.SkipWithError("no timing summary from z48mb");
  }
  const double limit = LineLimitMs();
  state.counters["mean_ms"] = mean;
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["limit_ms"] = limit;
  state.counters["mean_ratio"] = mean / limit; // target: at most 1.02
}
BENCHMARK(BM_Z48mbRepeatPaced)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same 200 reads through libmodbus's own RTU client, for the figure beside ours.
void BM_Z48mbRepeatPaced_libmodbus(benchmark::State &state) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--pace"});
  modbus_t *ctx = modbus_new_rtu(sim.LinkPath().c_str(), 9600, 'N', 8, 1);
  if (ctx == nullptr || modbus_set_slave(ctx, 1) != 0 || modbus_connect(ctx) != 0) {
    state.SkipWithError("libmodbus cannot open the line");
    return;
  }
  std::vector<double> ms;
  int valid = 0;
  for (auto _ : state) {
    for (int i = 0; i < Polls; ++i) {
      std::uint16_t regs[61];
      const auto start = Clock::now();
      valid += modbus_read_registers(ctx, 1, 61, regs) == 61 ? 1 : 0;
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  modbus_close(ctx);
  modbus_free(ctx);
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  const double limit = LineLimitMs();
  state.counters["mean_ms"] = mean;
  state.counters["limit_ms"] = limit;
  state.counters["mean_ratio"] = mean / limit;
  state.counters["valid"] = valid;
}
BENCHMARK(BM_Z48mbRepeatPaced_libmodbus)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
