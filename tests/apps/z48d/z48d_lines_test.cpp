// SPDX-License-Identifier: GPL-3.0-or-later
// z48d's lines on every kind of port: z48sim behind a Modbus TCP and an RTU-over-TCP gateway,
// and lines that go away (a pseudo-terminal that vanishes, a gateway that restarts) and come
// back: the daemon keeps trying every 2 s, never exits, and polls again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;

// The live-block polls (61 registers) in a simulator's request log.
int Polls(const testsupport::SimProcess &sim) {
  int n = 0;
  for (const auto &l : sim.ReadLog())
    n += l.find("\"count\":61") != std::string::npos && l.find("\"crc_ok\":true") != std::string::npos;
  return n;
}

// A daemon with one line on `port` (units 1 and 2), no broker.
class TOneLineDaemon {
public:
  explicit TOneLineDaemon(const std::string &port) {
    Config = Dir.Write("z48d.toml",
                       "site = \"teste\"\n"
                       "state_directory = \"" + Dir.Path() + "/state\"\n"
                       "[[line]]\n"
                       "port = \"" + port + "\"\n"
                       "[[line.unit]]\nid = \"gmg-1\"\nname = \"Gerador 1\"\naddress = 1\n"
                       "[[line.unit]]\nid = \"gmg-2\"\nname = \"Gerador 2\"\naddress = 2\n"
                       "[metrics]\nlisten = \"127.0.0.1:" + std::to_string(fleettest::FreePort()) +
                           "\"\n[mqtt]\nenabled = false\n");
    Daemon = std::make_unique<fleettest::TChild>(
        std::vector<std::string>{Z48D_PATH, "--config", Config}, Dir.Path() + "/z48d.log");
  }
  std::string Log() const { return fleettest::ReadFile(Dir.Path() + "/z48d.log"); }
  bool WaitLog(const std::string &text, std::chrono::milliseconds timeout) const {
    return fleettest::WaitFor([&] { return Log().find(text) != std::string::npos; }, timeout);
  }
  fleettest::TTempDir Dir;
  std::string Config;
  std::unique_ptr<fleettest::TChild> Daemon;
};

std::unique_ptr<testsupport::SimProcess> NetworkSim(const char *kind, int port) {
  return std::make_unique<testsupport::SimProcess>(
      Z48SIM_PATH,
      std::vector<std::string>{"--address", "1,2", kind, "127.0.0.1:" + std::to_string(port)},
      /*withLog=*/true);
}

// Both gateway kinds: the daemon polls both units through them, and when the gateway restarts
// (the same port, after a while away) it reconnects by itself.
class DaemonNetworkLine : public ::testing::TestWithParam<const char *> {};

TEST_P(DaemonNetworkLine, PollsThroughTheGatewayAndReconnectsWhenItRestarts) {
  const int port = fleettest::FreePort();
  auto sim = NetworkSim(GetParam(), port);
  TOneLineDaemon daemon(sim->LinkPath());
  EXPECT_TRUE(fleettest::WaitFor([&] { return Polls(*sim) >= 4; }, 15s)) << daemon.Log();
  for (const auto &l : sim->ReadLog())
    EXPECT_NE(l.find("\"crc_ok\":true"), std::string::npos) << l;

  sim.reset(); // the gateway goes away...
  ASSERT_TRUE(daemon.WaitLog("line lost; trying again every 2 s", 10s)) << daemon.Log();
  std::this_thread::sleep_for(3s); // ...long enough for the daemon to fail a reconnect or two
  EXPECT_TRUE(daemon.Daemon->Running()) << daemon.Log();
  sim = NetworkSim(GetParam(), port); // ...and comes back on the same port
  EXPECT_TRUE(fleettest::WaitFor([&] { return Polls(*sim) >= 4; }, 15s)) << daemon.Log();
  EXPECT_TRUE(daemon.Daemon->Running());
  EXPECT_NE(daemon.Log().find("open, polling 2 unit(s)"), std::string::npos) << daemon.Log();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DaemonNetworkLine, ::testing::Values("--tcp", "--rtu-tcp"),
                         [](const auto &info) {
                           return std::string(info.param) == "--tcp" ? "ModbusTcp" : "RtuOverTcp";
                         });

// A serial line whose device vanishes (the simulator's pseudo-terminal closes, as a USB adapter
// pulled) and another appears under the same name: polling resumes on the new one.
TEST(DaemonSerialLine, APortThatGoesAwayAndComesBackIsPolledAgain) {
  fleettest::TTempDir dir;
  const std::string name = dir.Path() + "/ttyRS485";
  auto sim = std::make_unique<testsupport::SimProcess>(
      Z48SIM_PATH, std::vector<std::string>{"--address", "1,2"}, /*withLog=*/true);
  ASSERT_EQ(symlink(sim->LinkPath().c_str(), name.c_str()), 0);
  TOneLineDaemon daemon(name);
  EXPECT_TRUE(fleettest::WaitFor([&] { return Polls(*sim) >= 3; }, 15s)) << daemon.Log();

  std::filesystem::remove(name);
  sim.reset();
  ASSERT_TRUE(daemon.WaitLog("line lost; trying again every 2 s", 10s)) << daemon.Log();
  EXPECT_TRUE(daemon.WaitLog("(trying again every 2 s)", 10s)) << daemon.Log(); // no device
  EXPECT_TRUE(daemon.Daemon->Running()) << daemon.Log();

  sim = std::make_unique<testsupport::SimProcess>(
      Z48SIM_PATH, std::vector<std::string>{"--address", "1,2"}, /*withLog=*/true);
  ASSERT_EQ(symlink(sim->LinkPath().c_str(), name.c_str()), 0);
  EXPECT_TRUE(fleettest::WaitFor([&] { return Polls(*sim) >= 3; }, 15s)) << daemon.Log();
  EXPECT_TRUE(daemon.Daemon->Running());
}

} // namespace
