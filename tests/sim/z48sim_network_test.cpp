// SPDX-License-Identifier: GPL-3.0-or-later
// z48sim's network servers against libmodbus's TCP client: dispatch by unit id, the faults that
// apply to Modbus TCP and the ones refused, a broken stream, and a client that replaces another.

#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using testsupport::SimProcess;

int PortOf(const std::string &url) {
  return std::stoi(url.substr(url.rfind(':') + 1));
}

// libmodbus's Modbus TCP client at `unit` of the simulator serving `url`.
class TcpMaster {
public:
  TcpMaster(const std::string &url, int unit, int timeoutMs = 500) {
    ctx_ = modbus_new_tcp("127.0.0.1", PortOf(url));
    modbus_set_slave(ctx_, unit);
    modbus_set_response_timeout(ctx_, 0, static_cast<uint32_t>(timeoutMs) * 1000);
    connected_ = modbus_connect(ctx_) == 0;
  }
  ~TcpMaster() {
    modbus_close(ctx_);
    modbus_free(ctx_);
  }
  bool Connected() const { return connected_; }
  // Registers read from `start` (PDU address), or an empty vector when no reply came.
  std::vector<uint16_t> Read(int start, int count) {
    std::vector<uint16_t> v(static_cast<size_t>(count));
    if (modbus_read_registers(ctx_, start, count, v.data()) != count)
      return {};
    return v;
  }
  int Socket() const { return modbus_get_socket(ctx_); }

private:
  modbus_t *ctx_;
  bool connected_ = false;
};

// Exit code of z48sim with `args`, run to its end.
int RunSim(const std::string &args) {
  const int status =
      std::system((std::string(Z48SIM_PATH) + " " + args + " </dev/null >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RefusedWithTcp : public ::testing::TestWithParam<const char *> {};

TEST_P(RefusedWithTcp, ExitsWithUsageError) {
  EXPECT_EQ(RunSim(GetParam()), 2) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Options, RefusedWithTcp,
                         ::testing::Values("--tcp 0 --corrupt 0.1", "--tcp 0 --gap 5",
                                           "--tcp 0 --echo", "--tcp 0 --pace",
                                           "--tcp 0 --rtu-tcp 0", "--tcp 0 --device /dev/null",
                                           "--rtu-tcp 0 --link /tmp/x",
                                           "--tcp host:", "--tcp 70000", "--tcp [::1]"));

TEST(Z48simTcp, DispatchesByUnitIdAndAnUnknownUnitGetsNoReply) {
  SimProcess sim(Z48SIM_PATH, {"--tcp", "0", "--address", "3,4"});
  ASSERT_EQ(sim.LinkPath().rfind("tcp://127.0.0.1:", 0), 0u);
  for (int unit : {3, 4}) {
    TcpMaster m(sim.LinkPath(), unit);
    ASSERT_TRUE(m.Connected());
    EXPECT_EQ(m.Read(1, 61).size(), 61u) << unit;
  }
  TcpMaster unknown(sim.LinkPath(), 1);
  EXPECT_TRUE(unknown.Read(1, 61).empty());
  EXPECT_EQ(errno, ETIMEDOUT);
}

TEST(Z48simTcp, SilentAndDropApplyAndSilenceCanBeLifted) {
  SimProcess sim(Z48SIM_PATH, {"--tcp", "0", "--silent"});
  TcpMaster m(sim.LinkPath(), 1, 300);
  EXPECT_TRUE(m.Read(1, 2).empty());
  EXPECT_EQ(sim.SendCommand("silent off"), "ok");
  EXPECT_EQ(m.Read(1, 2).size(), 2u);
  SimProcess dropping(Z48SIM_PATH, {"--tcp", "0", "--drop", "1"});
  TcpMaster d(dropping.LinkPath(), 1, 300);
  EXPECT_TRUE(d.Read(1, 2).empty());
}

TEST(Z48simTcp, ABrokenStreamDropsThatClientAndTheNextIsServed) {
  SimProcess sim(Z48SIM_PATH, {"--tcp", "0"});
  TcpMaster bad(sim.LinkPath(), 1);
  const uint8_t garbage[] = {0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x03};
  ASSERT_EQ(send(bad.Socket(), garbage, sizeof garbage, MSG_NOSIGNAL), 8);
  uint8_t buf[16];
  pollfd p{bad.Socket(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  EXPECT_LE(recv(bad.Socket(), buf, sizeof buf, 0), 0) << "closed by the simulator";
  TcpMaster good(sim.LinkPath(), 1);
  EXPECT_EQ(good.Read(1, 61).size(), 61u);
}

TEST(Z48simTcp, ANewClientTakesThePlaceOfTheOldOne) {
  SimProcess sim(Z48SIM_PATH, {"--rtu-tcp", "0"});
  auto rtuOverTcp = [&](int fd) {
    // Read 2 registers from 1 at unit 1, with its CRC.
    const uint8_t request[] = {0x01, 0x03, 0x00, 0x01, 0x00, 0x02, 0x95, 0xCB};
    if (send(fd, request, sizeof request, MSG_NOSIGNAL) != 8)
      return -1;
    uint8_t reply[16];
    size_t got = 0;
    for (int i = 0; i < 100 && got < 9; ++i) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 2000) != 1)
        break;
      const ssize_t n = recv(fd, reply + got, sizeof reply - got, 0);
      if (n <= 0)
        break;
      got += static_cast<size_t>(n);
    }
    return static_cast<int>(got);
  };
  TcpMaster first(sim.LinkPath(), 1);
  ASSERT_EQ(rtuOverTcp(first.Socket()), 9);
  TcpMaster second(sim.LinkPath(), 1); // the first never closed: a panel that was reset
  EXPECT_EQ(rtuOverTcp(second.Socket()), 9);
}

} // namespace

#endif
