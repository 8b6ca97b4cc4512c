// SPDX-License-Identifier: GPL-3.0-or-later
// The Modbus TCP gateway of z48d, while the daemon polls z48sim: mbpoll (a third-party client)
// and raw frames read through it, writes reach register 30008 only when allowed, broadcast and
// unreachable units get their exceptions, and the line carries one frame at a time.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;
using TBytes = std::vector<std::uint8_t>;

// A raw Modbus TCP client: sends a frame, returns what comes back within 5 s (empty when the
// gateway closed the connection).
class TRawClient {
public:
  explicit TRawClient(int port) : Fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    Connected = connect(Fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
  }
  ~TRawClient() { close(Fd); }
  TBytes Exchange(const TBytes &frame) {
    if (send(Fd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()))
      return {};
    TBytes in;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{Fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0)
        continue;
      std::uint8_t buf[300];
      const ssize_t n = recv(Fd, buf, sizeof buf, 0);
      if (n <= 0)
        return in;
      in.insert(in.end(), buf, buf + n);
      if (in.size() >= 6 && in.size() >= 6u + ((in[4] << 8) | in[5]))
        return in;
    }
    return in;
  }
  bool Connected = false;

private:
  int Fd;
};

std::string GatewayConfig(int port, const std::string &more = "") {
  return "[gateway]\nenabled = true\nlisten = \"127.0.0.1:" + std::to_string(port) + "\"\n" + more;
}

TEST(DaemonGateway, ClientsReadAndWriteThroughTheDaemonBetweenItsPolls) {
  const int port = fleettest::FreePort();
  z48dtest::TDaemonSite site("enabled = false\n", GatewayConfig(port, "gateway_writes = true\n"));
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("gateway: Modbus TCP on", 10s)) << site.DaemonLog();

  // mbpoll reads the identification registers of both units, again and again while the daemon
  // polls them.
  for (int round = 0; round < 3; ++round)
    for (const char *unit : {"1", "2"}) {
      const auto run = fleettest::Run({"mbpoll", "-m", "tcp", "-p", std::to_string(port), "-a",
                                       unit, "-r", "2", "-c", "3", "-o", "3", "-1", "127.0.0.1"},
                                      15s);
      EXPECT_EQ(run.Code, 0) << run.Out;
      EXPECT_NE(run.Out.find("[4]: \t1234" + std::string(unit)), std::string::npos) << run.Out;
    }

  TRawClient raw(port);
  ASSERT_TRUE(raw.Connected);
  // Serial number of unit 2 (register 3), transaction 0x0102.
  EXPECT_EQ(raw.Exchange({0x01, 0x02, 0x00, 0x00, 0x00, 0x06, 0x02, 0x03, 0x00, 0x03, 0x00, 0x01}),
            (TBytes{0x01, 0x02, 0x00, 0x00, 0x00, 0x05, 0x02, 0x03, 0x02, 0x30, 0x36}));
  // Broadcast: refused by the gateway, path unavailable.
  EXPECT_EQ(raw.Exchange({0x00, 0x07, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01}),
            (TBytes{0x00, 0x07, 0x00, 0x00, 0x00, 0x03, 0x00, 0x83, 0x0A}));
  // A unit nobody answers for: target failed to respond.
  EXPECT_EQ(raw.Exchange({0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x09, 0x03, 0x00, 0x01, 0x00, 0x01}),
            (TBytes{0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x09, 0x83, 0x0B}));
  // A key press (reset, code 5) through the gateway reaches register 30008 of unit 1.
  EXPECT_EQ(raw.Exchange({0x00, 0x09, 0x00, 0x00, 0x00, 0x06, 0x01, 0x06, 0x75, 0x38, 0x00, 0x05}),
            (TBytes{0x00, 0x09, 0x00, 0x00, 0x00, 0x06, 0x01, 0x06, 0x75, 0x38, 0x00, 0x05}));
  ASSERT_EQ(site.KeyWrites().size(), 1u);
  EXPECT_NE(site.KeyWrites()[0].find("\"value\":5"), std::string::npos);

  // One frame at a time on the line: every request the simulator saw was whole (CRC good), and
  // each came after the one before had been answered and the 3.5 character times the service
  // keeps between frames had passed (3.65 ms at 9600; the simulator answers at once, so that gap
  // is what separates two requests; 3 ms leaves room for the simulator's time stamps).
  // Let the daemon's own polls go on for two rounds beside the clients' requests.
  const auto pollsSoFar = [&] {
    int n = 0;
    for (const auto &l : site.Sim().ReadLog())
      n += l.find("\"count\":61") != std::string::npos;
    return n;
  };
  const int before = pollsSoFar();
  EXPECT_TRUE(fleettest::WaitFor([&] { return pollsSoFar() >= before + 4; }, 10s));
  const auto log = site.Sim().ReadLog();
  int polls = 0, gatewayReads = 0;
  double previous = -1e9;
  for (const auto &l : log) {
    const auto j = nlohmann::json::parse(l);
    polls += j.value("count", 0) == 61;
    gatewayReads += j.value("count", 0) == 3;
    EXPECT_TRUE(j["crc_ok"].get<bool>()) << l;
    const double t = j["t_ms"].get<double>();
    EXPECT_GT(t - previous, 3.0) << l;
    previous = t;
  }
  EXPECT_EQ(gatewayReads, 6) << "each mbpoll read went onto the line once";
  EXPECT_GE(polls, 4) << "the daemon kept polling meanwhile";
}

TEST(DaemonGateway, ReadOnlyByDefaultAndOnlyAllowedClientsAndAtMostEight) {
  const int port = fleettest::FreePort();
  z48dtest::TDaemonSite site("enabled = false\n", GatewayConfig(port));
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("(read-only)", 10s)) << site.DaemonLog();
  {
    TRawClient raw(port);
    EXPECT_EQ(
        raw.Exchange({0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x06, 0x75, 0x38, 0x00, 0x05}),
        (TBytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x01, 0x86, 0x01}));
    EXPECT_TRUE(site.KeyWrites().empty());
  }
  std::vector<std::unique_ptr<TRawClient>> clients;
  for (int i = 0; i < 9; ++i)
    clients.push_back(std::make_unique<TRawClient>(port));
  const TBytes read{0x00, 0x02, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01};
  int answered = 0;
  for (auto &c : clients)
    answered += !c->Exchange(read).empty();
  EXPECT_EQ(answered, 8);
  EXPECT_TRUE(site.WaitLog("(8 clients already)", 2s)) << site.DaemonLog();
}

TEST(DaemonGateway, ClientsOutsideAllowedClientsAreRefused) {
  const int port = fleettest::FreePort();
  z48dtest::TDaemonSite site("enabled = false\n",
                             GatewayConfig(port, "allowed_clients = [\"10.0.0.0/8\"]\n"));
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("gateway: Modbus TCP on", 10s)) << site.DaemonLog();
  TRawClient raw(port);
  EXPECT_TRUE(
      raw.Exchange({0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01})
          .empty());
  EXPECT_TRUE(site.WaitLog("gateway: refused 127.0.0.1 (not in allowed_clients)", 2s));
}

} // namespace
