// SPDX-License-Identifier: GPL-3.0-or-later
// The link beside libmodbus's client in the same run, reading the 61-register live block from
// z48sim: on a 9600 8N1 pseudo-terminal paced at real line time and unpaced, with the reply
// ended by the end-of-frame silence and by its length; and over Modbus TCP on loopback. Each
// figure is the median of its iterations, in ms.
//
//   build/<dir>/bench/bench_network
//   build/<dir>/bench/bench_network --benchmark_filter=Tcp

#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace modbus;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  // Sorts its own copy, so the caller's times keep their order. An even count takes the upper of
  // the two middle values: 40 times give index 20, the 21st smallest. An empty list gives 0.
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The exchange is any callable that does one read and returns whether it was valid. Link and
// libmodbus go through this same loop, so their figures differ only by the client.
template <typename Exchange> void Measure(benchmark::State &state, Exchange exchange) {
  exchange(); // warm-up: the first exchange also drains the line
  std::vector<double> ms;
  int failed = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // A failed read is counted but its time is kept, so the median should be read together with
    // the failed counter.
    failed += exchange() ? 0 : 1;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["failed"] = failed;
}

// The link reading registers 1..61 on `port`.
struct Link {
  Link(const std::string &port, bool byLength) {
    connection.SetPort(port);
    connection.SetBaudRate(br9600);
    connection.SetParity(psNone);
    connection.SetReplyEndsByLength(byLength);
    client.SetServerAddress(1);
    client.SetConnection(&connection);
    // Set before the port is opened and before any read is issued, because Read has no other way
    // to learn that its transaction is over.
    client.OnHoldingRegistersRead = [this](TModbusClient &, const TTransactionInfo &info, Word,
                                           Word, const TRegValues &) {
      // Counts every finished read, valid or not, while valid holds only the outcome of the latest
      // one. Counting just the good ones would leave Read waiting after a bad reply.
      ++done;
      valid = info.ReplyStatus == rsValidReply;
    };
    connection.Open();
  }
  // Issues one read, then processes messages in slices of up to 50 ms until the callback has moved
  // done. Comparing with the earlier count, not with a fixed number, lets the same Link serve
  // every iteration.
  bool Read() {
    const int before = done;
    client.ReadHoldingRegisters(1, 61, 0);
    while (done == before)
      connection.ProcessMessages(50ms);
    return valid;
  }
  TModbusConnection connection;
  TModbusClient client;
  int done = 0;
  bool valid = false;
};

// libmodbus's client doing the same read.
struct Libmodbus {
  explicit Libmodbus(modbus_t *ctx) : ctx_(ctx) {
    // The null test comes first, so a context that could not be created never reaches the two
    // calls after it. The unit address is set before connecting.
    if (!ctx_ || modbus_set_slave(ctx_, 1) != 0 || modbus_connect(ctx_) != 0)
      throw std::runtime_error("libmodbus cannot connect");
  }
  ~Libmodbus() {
    modbus_close(ctx_);
    modbus_free(ctx_);
  }
  bool Read() {
    uint16_t v[61];
    // libmodbus returns the number of registers read, or -1, so a short or failed reply counts as
    // false.
    return modbus_read_registers(ctx_, 1, 61, v) == 61;
  }
  modbus_t *ctx_;
};

std::vector<std::string> SimArgs(bool paced) {
  return paced ? std::vector<std::string>{"--pace"} : std::vector<std::string>{};
}

// who picks the client: 0 is libmodbus, 1 the link ending a reply by silence, 2 the link ending it
// by length. The simulator is declared first and so outlives either client.
void Serial(benchmark::State &state, bool paced, int who) {
  testsupport::SimProcess sim(Z48SIM_PATH, SimArgs(paced));
  if (who == 0) {
    Libmodbus m(modbus_new_rtu(sim.LinkPath().c_str(), 9600, 'N', 8, 1));
    Measure(state, [&] { return m.Read(); });
  } else {
    Link link(sim.LinkPath(), who == 2);
    Measure(state, [&] { return link.Read(); });
  }
}

void BM_Paced9600_Libmodbus(benchmark::State &s) {
  Serial(s, true, 0);
}
void BM_Paced9600_LinkSilence(benchmark::State &s) {
  Serial(s, true, 1);
}
void BM_Paced9600_LinkByLength(benchmark::State &s) {
  Serial(s, true, 2);
}
void BM_Unpaced_Libmodbus(benchmark::State &s) {
  Serial(s, false, 0);
}
void BM_Unpaced_LinkSilence(benchmark::State &s) {
  Serial(s, false, 1);
}
void BM_Unpaced_LinkByLength(benchmark::State &s) {
  Serial(s, false, 2);
}
BENCHMARK(BM_Paced9600_Libmodbus)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paced9600_LinkSilence)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paced9600_LinkByLength)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpaced_Libmodbus)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpaced_LinkSilence)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpaced_LinkByLength)->Iterations(200)->Unit(benchmark::kMillisecond);

void Tcp(benchmark::State &state, bool libmodbus) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--tcp", "0"});
  if (libmodbus) {
    const std::string url = sim.LinkPath();
    // Takes the port from the text after the last colon, so an address ending in :40123 gives
    // 40123 and earlier colons do no harm. libmodbus wants host and port apart, while Link takes
    // the whole string.
    Libmodbus m(modbus_new_tcp("127.0.0.1", std::stoi(url.substr(url.rfind(':') + 1))));
    Measure(state, [&] { return m.Read(); });
  } else {
    Link link(sim.LinkPath(), false);
    Measure(state, [&] { return link.Read(); });
  }
}

void BM_Tcp_Libmodbus(benchmark::State &s) {
  Tcp(s, true);
}
void BM_Tcp_Link(benchmark::State &s) {
  Tcp(s, false);
}
// The unit applies to the library's own time columns; median_ms is still in milliseconds.
BENCHMARK(BM_Tcp_Libmodbus)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tcp_Link)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

#endif

BENCHMARK_MAIN();
