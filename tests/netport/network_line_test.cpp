// SPDX-License-Identifier: GPL-3.0-or-later
// The network line against a gateway scripted by the test on a loopback port.

#include "netport/network_line.h"
#include "netport/telnet_codec.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace netport;
using namespace netport::telnet;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The owner's side: closures posted by the line thread, run by the test thread in order.
class TOwnerQueue {
public:
  TNetworkLine::TPost Post() {
    return [this](std::function<void()> f) {
      std::lock_guard<std::mutex> guard(lock_);
      queue_.push_back(std::move(f));
      wake_.notify_one();
    };
  }
  // Runs posted closures until `done` holds or `timeout` passes.
  bool PumpUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
      std::function<void()> f;
      {
        std::unique_lock<std::mutex> guard(lock_);
        if (!wake_.wait_until(guard, deadline, [this] { return !queue_.empty(); }))
          return done();
        f = std::move(queue_.front());
        queue_.pop_front();
      }
      f();
    }
    return true;
  }

private:
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
};

// A gateway played by the test: one listening socket on 127.0.0.1, one accepted client.
class TScriptedGateway {
public:
  TScriptedGateway() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    listen(listener_, 4);
    socklen_t len = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~TScriptedGateway() {
    Drop();
    close(listener_);
  }
  int Port() const { return port_; }
  bool Accept(std::chrono::milliseconds timeout = 3000ms) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
      return false;
    client_ = accept(listener_, nullptr, nullptr);
    return client_ >= 0;
  }
  void Send(const TBytes &bytes) { ASSERT_EQ(send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size())); }
  // What arrived within `wait` after the last byte.
  TBytes Read(std::chrono::milliseconds wait = 200ms) {
    TBytes got;
    uint8_t buf[4096];
    pollfd p{client_, POLLIN, 0};
    while (poll(&p, 1, static_cast<int>(wait.count())) > 0) {
      const ssize_t n = recv(client_, buf, sizeof buf, 0);
      if (n <= 0)
        break;
      got.insert(got.end(), buf, buf + n);
    }
    return got;
  }
  void Drop() {
    if (client_ >= 0)
      close(client_);
    client_ = -1;
  }

private:
  int listener_ = -1;
  int client_ = -1;
  int port_ = 0;
};

TBytes Reply(uint8_t code, TBytes value) {
  TBytes p{code};
  p.insert(p.end(), value.begin(), value.end());
  return Subnegotiation(OptComPort, p);
}

TBytes Accepting(uint32_t baud) {
  TBytes out{IAC, DO, 44, IAC, DO, 0, IAC, WILL, 0};
  for (const TBytes &r :
       {Reply(101, {uint8_t(baud >> 24), uint8_t(baud >> 16), uint8_t(baud >> 8), uint8_t(baud)}),
        Reply(102, {8}), Reply(103, {1}), Reply(104, {1}), Reply(105, {1})})
    out.insert(out.end(), r.begin(), r.end());
  return out;
}

// The seven settings Teklo asks for: 56000 baud, 8 bits, no parity, 1 stop bit, no flow
// control, DTR off, RTS off.
TBytes Settings() {
  TBytes out;
  for (const TBytes &p : {TBytes{1, 0, 0, 0xDA, 0xC0}, TBytes{2, 8}, TBytes{3, 1}, TBytes{4, 1},
                          TBytes{5, 1}, TBytes{5, 9}, TBytes{5, 12}}) {
    const TBytes sb = Subnegotiation(OptComPort, p);
    out.insert(out.end(), sb.begin(), sb.end());
  }
  return out;
}

struct TLineHarness {
  TOwnerQueue owner;
  std::vector<TNetworkLine::TOpened> opened;
  std::vector<std::string> failed, lost, warnings;
  std::string received;
  TNetworkLine line{owner.Post(), Events()};

  TNetworkLine::TEvents Events() {
    TNetworkLine::TEvents e;
    e.opened = [this](const TNetworkLine::TOpened &o) { opened.push_back(o); };
    e.openFailed = [this](const z48::TText &r) { failed.push_back(r.Portuguese()); };
    e.received = [this](const std::string &c) { received += c; };
    e.warning = [this](const z48::TText &w) { warnings.push_back(w.Portuguese()); };
    e.lost = [this](const z48::TText &r) { lost.push_back(r.Portuguese()); };
    return e;
  }
  void Open(const std::string &name) {
    z48::TText error;
    auto parsed = ParseNetworkPortName(name, &error);
    ASSERT_TRUE(parsed) << error.Portuguese();
    line.Open(*parsed);
  }
};

TEST(NetworkLine, Rfc2217CarriesImageBytesIntactBothWaysAndReportsTheDroppedConnection) {
  TScriptedGateway gw;
  TLineHarness h;
  const std::string endpoint = "127.0.0.1:" + std::to_string(gw.Port());
  h.Open("rfc2217://" + endpoint);
  ASSERT_TRUE(gw.Accept());
  EXPECT_EQ(gw.Read(), (TBytes{IAC, WILL, 44, IAC, WILL, 0, IAC, DO, 0, IAC, DO, 6}));
  // The announcement comes early, before the confirmations: it is held until the line is ready.
  gw.Send(TBytes{'*', 'B', '#', IAC, DO, 44});
  EXPECT_EQ(gw.Read(), Settings());
  EXPECT_TRUE(h.opened.empty());
  gw.Send(Accepting(56000));
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.opened.empty(); }));
  EXPECT_TRUE(h.line.IsOpen());
  EXPECT_TRUE(h.opened[0].warnings.empty());
  ASSERT_TRUE(h.owner.PumpUntil([&] { return h.received == "*B#"; }));

  z48::TText error;
  const TBytes block{2, 0xFF, 0x10, 0x11};
  ASSERT_TRUE(h.line.Write(block, 2000ms, &error)) << error.Portuguese();
  EXPECT_EQ(gw.Read(), (TBytes{2, 0xFF, 0xFF, 0x10, 0x11}));
  gw.Send(TBytes{'o', IAC, IAC, '?'});
  ASSERT_TRUE(h.owner.PumpUntil([&] { return h.received.size() == 6; }));
  EXPECT_EQ(h.received.substr(3), "o\xFF?");

  // DTR and RTS unanswered: a warning a second after the settings went out.
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.warnings.empty(); }, 3000ms));

  gw.Drop();
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.lost.empty(); }));
  EXPECT_EQ(h.lost[0], endpoint + ": o gateway fechou a conexão");
  EXPECT_FALSE(h.line.Active());
  EXPECT_FALSE(h.line.Write(block, 100ms, &error));
  EXPECT_TRUE(h.failed.empty());
}

TEST(NetworkLine, AGatewayThatRefusesTheRateGetsNothingButTheNegotiation) {
  TScriptedGateway gw;
  TLineHarness h;
  h.Open("rfc2217://127.0.0.1:" + std::to_string(gw.Port()));
  ASSERT_TRUE(gw.Accept());
  gw.Read();
  gw.Send(TBytes{IAC, DO, 44});
  ASSERT_EQ(gw.Read(), Settings());
  gw.Send(Accepting(57600));
  gw.Send(TBytes{'*', 'B', '#'}); // a boot loader asking: must get no answer
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.failed.empty(); }));
  EXPECT_NE(h.failed[0].find("velocidade 57600 baud em vez de 56000"), std::string::npos)
      << h.failed[0];
  EXPECT_TRUE(h.opened.empty());
  EXPECT_TRUE(h.received.empty());
  EXPECT_FALSE(h.line.Active());
  // Nothing more went out (no "A"), and the connection was closed.
  EXPECT_TRUE(gw.Read().empty());
}

TEST(NetworkLine, RawTcpPassesBytesAsTheyAreAndWarnsThatTheRateIsUnchecked) {
  TScriptedGateway gw;
  TLineHarness h;
  h.Open("raw+tcp://127.0.0.1:" + std::to_string(gw.Port()));
  ASSERT_TRUE(gw.Accept());
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.opened.empty(); }));
  ASSERT_EQ(h.opened[0].warnings.size(), 1u);
  EXPECT_NE(h.opened[0].warnings[0].Portuguese().find("não deixa conferir a velocidade"),
            std::string::npos);
  z48::TText error;
  ASSERT_TRUE(h.line.Write(TBytes{0xFF, IAC, 1}, 2000ms, &error)) << error.Portuguese();
  EXPECT_EQ(gw.Read(), (TBytes{0xFF, 0xFF, 1}));
  gw.Send(TBytes{0xFF, 'x'});
  ASSERT_TRUE(h.owner.PumpUntil([&] { return h.received.size() == 2; }));
  EXPECT_EQ(h.received, "\xFFx");
}

TEST(NetworkLine, RefusedSilentAndAbandonedConnectionsEndCleanly) {
  // Nothing listens: refused at once.
  int freePort = 0;
  {
    TScriptedGateway gone;
    freePort = gone.Port();
  }
  TLineHarness h;
  h.Open("rfc2217://127.0.0.1:" + std::to_string(freePort));
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.failed.empty(); }));
  EXPECT_EQ(h.failed[0], "127.0.0.1:" + std::to_string(freePort) +
                             ": o gateway recusou a conexão (nada escuta nessa porta)");

  // A host that never answers the connection (its SYNs dropped: a listener whose one-place
  // queue a first connection already fills, so loopback stands in for a dead gateway): the
  // connect gives up after its 3 s, and nothing is posted after the failure.
  {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(connect(filler, reinterpret_cast<sockaddr *>(&address), length), 0);
    const int port = ntohs(address.sin_port);
    h.failed.clear();
    const auto began = Clock::now();
    h.Open("raw+tcp://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.failed.empty(); }, 6000ms));
    const auto took = Clock::now() - began;
    EXPECT_GE(took, 2900ms);
    EXPECT_LT(took, 4500ms);
    EXPECT_EQ(h.failed[0], "127.0.0.1:" + std::to_string(port) +
                               ": o gateway não respondeu em 3 s");
    h.owner.PumpUntil([] { return false; }, 200ms);
    EXPECT_EQ(h.failed.size(), 1u);
    EXPECT_TRUE(h.opened.empty());
    close(filler);
    close(listener);
  }

  // A plain TCP server that says nothing: the negotiation gives up after its time-out.
  TScriptedGateway silent;
  h.failed.clear();
  const auto began = Clock::now();
  h.Open("rfc2217://127.0.0.1:" + std::to_string(silent.Port()));
  ASSERT_TRUE(silent.Accept());
  ASSERT_TRUE(h.owner.PumpUntil([&] { return !h.failed.empty(); }, 6000ms));
  EXPECT_GE(Clock::now() - began, 2900ms);
  EXPECT_NE(h.failed[0].find("não confirmou em 3 s"), std::string::npos) << h.failed[0];

  // Closed by the owner while negotiating: returns at once, and nothing comes afterwards.
  TScriptedGateway abandoned;
  h.failed.clear();
  h.Open("rfc2217://127.0.0.1:" + std::to_string(abandoned.Port()));
  ASSERT_TRUE(abandoned.Accept());
  const auto closing = Clock::now();
  h.line.Close();
  EXPECT_LT(Clock::now() - closing, 500ms);
  abandoned.Send(Accepting(56000));
  h.owner.PumpUntil([] { return false; }, 300ms);
  EXPECT_TRUE(h.opened.empty());
  EXPECT_TRUE(h.failed.empty());
  EXPECT_TRUE(h.lost.empty());
}

} // namespace
