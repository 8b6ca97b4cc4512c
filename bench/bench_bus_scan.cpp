// SPDX-License-Identifier: GPL-3.0-or-later
// The bus scan on the simulator's paced line with four controllers (1, 2, 7, 200), whose
// simulated UART hears a master only at its own settings:
//   - settings unknown, the line at 19200 8E1, addresses 1..247;
//   - addresses 1..247 at the known 9600 8N1;
//   - the simple method of other tools beside them: every rate x parity x address with a fixed
//     1 s time-out, extrapolated from a measured sample of its probes.
//
//   build/<dir>/bench/bench_bus_scan

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "line/bus_scan.h"
#include "line/line_service.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kUnits = {"--address", "1,2,7,200", "--pace"};
double unknownSeconds = 0; // for the ratio

line::TScanResult Scan(const std::vector<std::string> &simArgs, bool probeSettings,
                       double &seconds) {
  testsupport::SimProcess sim(Z48SIM_PATH, simArgs);
  modbus::TModbusConnection connection;
  connection.SetPort(sim.LinkPath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  line::TLineService service(connection);
  line::TBusScan scan(service, connection, line::TScanLine::slOwn);
  connection.Open();
  line::TScanOptions options;
  options.ProbeSettings = probeSettings;
  line::TScanResult result;
  const auto start = Clock::now();
  scan.Start(options, [&](const line::TScanResult &r) { result = r; });
  service.RunUntil([&] { return !scan.Running(); }, 300s);
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  connection.Close();
  return result;
}

void Report(benchmark::State &state, const line::TScanResult &r, double seconds) {
  state.counters["seconds"] = seconds;
  state.counters["units"] = static_cast<double>(r.Units.size());
  state.counters["probes"] = static_cast<double>(r.Probes);
  state.counters["timeout_ms"] = static_cast<double>(r.AddressTimeout.count());
  state.SetLabel(r.Settings ? line::SettingText(*r.Settings) : "nothing found");
}

void BM_ScanSettingsUnknown19200E(benchmark::State &state) {
  std::vector<std::string> args = kUnits;
  args.insert(args.end(), {"--baud", "19200", "--parity", "E"});
  for (auto _ : state) {
    double seconds = 0;
    const line::TScanResult r = Scan(args, true, seconds);
    unknownSeconds = seconds;
    Report(state, r, seconds);
  }
}
BENCHMARK(BM_ScanSettingsUnknown19200E)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ScanKnown9600N(benchmark::State &state) {
  for (auto _ : state) {
    double seconds = 0;
    const line::TScanResult r = Scan(kUnits, false, seconds);
    Report(state, r, seconds);
  }
}
BENCHMARK(BM_ScanKnown9600N)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Other tools' method: 8 rates x 3 parities x 247 addresses, one read each with a fixed 1 s
// time-out. A sample of its probes is measured on the same line (silent ones at a wrong
// setting, answered ones at the right one) and the whole is extrapolated from it.
void BM_NaiveMethodExtrapolated(benchmark::State &state) {
  std::vector<std::string> args = kUnits;
  args.insert(args.end(), {"--baud", "19200", "--parity", "E"});
  for (auto _ : state) {
    testsupport::SimProcess sim(Z48SIM_PATH, args);
    modbus::TModbusConnection connection;
    connection.SetPort(sim.LinkPath());
    connection.SetReceiveTimeout(1000);
    line::TLineService service(connection);
    connection.Open();
    const auto probe = [&](std::uint8_t address) {
      bool done = false;
      line::TRequest request;
      request.Address = address;
      request.Start = 1;
      request.Count = 1;
      const auto start = Clock::now();
      service.Submit(request, [&](const line::TReply &) { done = true; });
      service.RunUntil([&] { return done; }, 5s);
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    constexpr int kSample = 4;
    connection.SetBaudRate(modbus::br9600); // a wrong setting: silence
    connection.SetParity(modbus::psNone);
    double silent = 0;
    for (int i = 0; i < kSample; ++i)
      silent += probe(static_cast<std::uint8_t>(1 + i)) / kSample;
    connection.SetBaudRate(modbus::br19200);
    connection.SetParity(modbus::psEven);
    double answered = 0;
    for (std::uint8_t a : {1, 2, 7, 200})
      answered += probe(a) / 4;
    connection.Close();
    constexpr double kProbes = 8.0 * 3.0 * 247.0;
    const double total = (kProbes - 4) * silent + 4 * answered;
    state.counters["seconds_extrapolated"] = total;
    state.counters["silent_probe_s"] = silent;
    state.counters["answered_probe_s"] = answered;
    if (unknownSeconds > 0)
      state.counters["ratio_to_scan"] = total / unknownSeconds;
  }
}
BENCHMARK(BM_NaiveMethodExtrapolated)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

#endif

BENCHMARK_MAIN();
