// SPDX-License-Identifier: GPL-3.0-or-later
// The link's own figures: one 61-register poll against z48sim, unpaced and at real 9600 8N1 line
// time (--pace), with its mean and 95th percentile against the line's limit; CPU used by an
// idle open connection; heap in use before and after 10000 transactions.
//
//   build/<dir>/bench/bench_link                        all of them
//   build/<dir>/bench/bench_link --benchmark_filter=Paced

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>
#include <vector>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "support/pty_pair.h"
#include "support/sim_process.h"

namespace {

using namespace modbus;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A connection and client at 9600 8N1 on `port`, counting finished reads.
struct Link {
  explicit Link(const std::string &port, TTransmissionMode mode = tmRTU) {
    connection.SetPort(port);
    connection.SetBaudRate(br9600);
    connection.SetParity(psNone);
    connection.SetTransmissionMode(mode);
    client.SetConnection(&connection);
    client.OnHoldingRegistersRead = [this](TModbusClient &, const TTransactionInfo &info, Word,
                                           Word, const TRegValues &) {
      ++done;
      valid += info.ReplyStatus == rsValidReply;
    };
    connection.Open();
  }
  // Runs one read of `count` registers and waits for its event.
  void Read(Word start, Word count) {
    const int before = done;
    client.ReadHoldingRegisters(start, count, 0);
    while (done == before)
      connection.ProcessMessages(50ms);
  }
  TModbusConnection connection;
  TModbusClient client;
  int done = 0;
  int valid = 0;
};

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto last = static_cast<double>(v.size() - 1);
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::lround(p * last)));
  return v[i];
}

#ifdef Z48SIM_PATH
void LiveBlock(benchmark::State &state, bool paced) {
  std::vector<std::string> args;
  if (paced)
    args.push_back("--pace");
  testsupport::SimProcess sim(Z48SIM_PATH, args);
  Link link(sim.LinkPath());
  link.Read(1, 61); // warm-up: the first exchange also drains the line
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    link.Read(1, 61);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // The line's own limit: 8 request and 127 reply bytes of 10 bits at 9600 bit/s, plus the
  // silence that ends the reply.
  const double limit = (8.0 + 127.0) * 10.0 * 1000.0 / 9600.0 + link.connection.SilentTime();
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["mean_ms"] = mean;
  state.counters["p95_ms"] = Percentile(ms, 0.95);
  state.counters["limit_ms"] = limit;
  state.counters["p95_over_limit_ms"] = Percentile(ms, 0.95) - limit;
  state.counters["p95_ratio"] = Percentile(ms, 0.95) / limit;
  state.counters["valid"] = link.valid - 1;
}

void BM_LiveBlockUnpaced(benchmark::State &state) {
  LiveBlock(state, false);
}
void BM_LiveBlockPaced(benchmark::State &state) {
  LiveBlock(state, true);
}
BENCHMARK(BM_LiveBlockUnpaced)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveBlockPaced)->Iterations(200)->Unit(benchmark::kMillisecond);
#endif

double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0) +
         (static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0);
}

// An open connection with nothing to do: the thread waits on its queue, the main thread sleeps.
void BM_IdleCpu(benchmark::State &state) {
  testsupport::PtyPair pty;
  Link link(pty.SlavePath());
  for (auto _ : state) {
    const double before = ProcessCpuMs();
    std::this_thread::sleep_for(5s);
    state.counters["cpu_ms_per_5s"] = ProcessCpuMs() - before;
  }
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// 10000 reads answered at once by a responder thread in ASCII (the frame ends at LF, so no
// silence is waited for and the run takes seconds, not minutes); heap in use compared after a
// warm-up of 100.
void BM_TenThousandTransactions(benchmark::State &state) {
  testsupport::PtyPair pty;
  std::atomic<bool> stop{false};
  std::thread responder([&] {
    const std::string reply = ":010302002AD0\r\n"; // one register, 42; LRC -(1+3+2+42) = D0
    std::string seen;
    while (!stop) {
      const auto bytes = pty.Read(17, 50ms);
      seen.append(bytes.begin(), bytes.end());
      if (seen.size() >= 17) {
        seen.erase(0, 17);
        pty.Write(reply);
      }
    }
  });
  {
    Link link(pty.SlavePath(), tmASCII);
    link.connection.OnFrameSend = [](TModbusConnection &, const TFrameData &) {};
    link.connection.OnFrameReceive = [](TModbusConnection &, const TFrameData &) {};
    for (int i = 0; i < 100; ++i)
      link.Read(1, 1);
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    for (auto _ : state)
      for (int i = 0; i < 10000; ++i)
        link.Read(1, 1);
    malloc_trim(0);
    const size_t after = mallinfo2().uordblks;
    state.counters["heap_delta_bytes"] = static_cast<double>(after) - static_cast<double>(before);
    state.counters["valid"] = link.valid - 100;
  }
  stop = true;
  responder.join();
}
BENCHMARK(BM_TenThousandTransactions)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
