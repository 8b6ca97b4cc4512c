// SPDX-License-Identifier: GPL-3.0-or-later
// The link's own figures: one 61-register poll against z48sim, unpaced and at real 9600 8N1 line
// time (--pace), with its mean and 95th percentile against the line's limit, and the same poll
// through libmodbus's own client beside it (the _libmodbus rows); CPU used by an idle open
// connection; heap in use before and after 10000 transactions.
//
//   build/<dir>/bench/bench_link                        all of them
//   build/<dir>/bench/bench_link --benchmark_filter=Paced

#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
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

// The baseline: libmodbus's own client on the same line, one context per transport. A TCP
// baseline adds its context (modbus_new_tcp) beside NewRtuContext; the loop stays the same.
struct LibmodbusClient {
  explicit LibmodbusClient(modbus_t *context) : ctx(context) {
    if (ctx == nullptr || modbus_set_slave(ctx, 1) != 0 || modbus_connect(ctx) != 0)
      throw std::runtime_error("libmodbus cannot open the line");
  }
  ~LibmodbusClient() {
    modbus_close(ctx);
    modbus_free(ctx);
  }
  // Returns whether the read came back valid.
  bool Read(int start, int count) {
    std::uint16_t regs[MODBUS_MAX_READ_REGISTERS];
    return modbus_read_registers(ctx, start, count, regs) == count;
  }
  modbus_t *ctx;
};

modbus_t *NewRtuContext(const std::string &port) {
  return modbus_new_rtu(port.c_str(), 9600, 'N', 8, 1);
}

#ifdef Z48SIM_PATH
// Runs `read` (one 61-register read, returning whether it was valid) for every iteration and
// reports the times against the line's own limit: 8 request and 127 reply bytes of 10 bits at
// 9600 bit/s, plus the silence `silentMs` that ends the reply.
template <typename Read>
void ReportLiveBlock(benchmark::State &state, Read &&read, double silentMs) {
  read(); // warm-up: the first exchange also drains the line
  std::vector<double> ms;
  int valid = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    valid += read() ? 1 : 0;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double limit = (8.0 + 127.0) * 10.0 * 1000.0 / 9600.0 + silentMs;
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["mean_ms"] = mean;
  state.counters["p95_ms"] = Percentile(ms, 0.95);
  state.counters["limit_ms"] = limit;
  state.counters["mean_ratio"] = mean / limit;
  state.counters["p95_over_limit_ms"] = Percentile(ms, 0.95) - limit;
  state.counters["p95_ratio"] = Percentile(ms, 0.95) / limit;
  state.counters["valid"] = valid;
}

std::vector<std::string> SimArgs(bool paced) {
  return paced ? std::vector<std::string>{"--pace"} : std::vector<std::string>{};
}

void LiveBlock(benchmark::State &state, bool paced) {
  testsupport::SimProcess sim(Z48SIM_PATH, SimArgs(paced));
  Link link(sim.LinkPath());
  ReportLiveBlock(
      state,
      [&] {
        const int before = link.valid;
        link.Read(1, 61);
        return link.valid > before;
      },
      link.connection.SilentTime());
}

void LibmodbusLiveBlock(benchmark::State &state, bool paced) {
  testsupport::SimProcess sim(Z48SIM_PATH, SimArgs(paced));
  LibmodbusClient client(NewRtuContext(sim.LinkPath()));
  // The same silence as ours, for the same limit; libmodbus itself waits for its byte time-out.
  TModbusConnection reference;
  reference.SetBaudRate(br9600);
  ReportLiveBlock(
      state, [&] { return client.Read(1, 61); }, reference.SilentTime());
}

void BM_LiveBlockUnpaced(benchmark::State &state) {
  LiveBlock(state, false);
}
void BM_LiveBlockUnpaced_libmodbus(benchmark::State &state) {
  LibmodbusLiveBlock(state, false);
}
void BM_LiveBlockPaced(benchmark::State &state) {
  LiveBlock(state, true);
}
void BM_LiveBlockPaced_libmodbus(benchmark::State &state) {
  LibmodbusLiveBlock(state, true);
}
BENCHMARK(BM_LiveBlockUnpaced)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveBlockUnpaced_libmodbus)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveBlockPaced)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveBlockPaced_libmodbus)->Iterations(200)->Unit(benchmark::kMillisecond);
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
