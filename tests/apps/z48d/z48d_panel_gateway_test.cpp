// SPDX-License-Identifier: GPL-3.0-or-later
// The remote panel (offscreen, the real program) and mbpoll through z48d's Modbus TCP gateway
// to z48sim while the daemon polls its own unit: every request whole, every one answered before
// the next went onto the line, and the panel's own polls among them.

#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "daemon_site.h"

#ifdef Z48PLUS_PATH

namespace {

using namespace std::chrono_literals;

TEST(DaemonGatewayPanel, ThePanelAndMbpollGoThroughTheDaemonOneFrameOnTheLineAtATime) {
  // The daemon polls unit 2 only, so every request to unit 1 came through the gateway.
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2"}, /*withLog=*/true);
  fleettest::TTempDir dir;
  const int port = fleettest::FreePort();
  const std::string config = dir.Write(
      "z48d.toml", "site = \"teste\"\n"
                   "state_directory = \"" + dir.Path() + "/state\"\n"
                   "[[line]]\nport = \"" + sim.LinkPath() + "\"\n"
                   "[[line.unit]]\nid = \"gmg-2\"\nname = \"Gerador 2\"\naddress = 2\n"
                   "[metrics]\nlisten = \"127.0.0.1:" + std::to_string(fleettest::FreePort()) +
                       "\"\n[mqtt]\nenabled = false\n"
                       "[gateway]\nenabled = true\nlisten = \"127.0.0.1:" +
                       std::to_string(port) + "\"\n");
  fleettest::TChild daemon({Z48D_PATH, "--config", config}, dir.Path() + "/z48d.log");
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        return fleettest::ReadFile(dir.Path() + "/z48d.log").find("gateway: Modbus TCP on") !=
               std::string::npos;
      },
      10s));

  // The panel on-line through the gateway for a few seconds (a shot at the end closes it),
  // its settings and its recording in the test's folder; mbpoll beside it meanwhile.
  const std::string shot = dir.Path() + "/panel.png";
  std::thread panel([&] {
    const auto run = fleettest::Run(
        {"env", "QT_QPA_PLATFORM=offscreen", "HOME=" + dir.Path(),
         "XDG_DATA_HOME=" + dir.Path() + "/data", "XDG_CONFIG_HOME=" + dir.Path() + "/config",
         Z48PLUS_PATH, "--settings", dir.Path() + "/panel.conf", "--port",
         "tcp://127.0.0.1:" + std::to_string(port), "--online", "--screenshot", shot, "--after",
         "5000"},
        30s);
    EXPECT_EQ(run.Code, 0) << run.Out;
  });
  int mbpollReads = 0;
  for (int round = 0; round < 4; ++round) {
    const auto run = fleettest::Run({"mbpoll", "-m", "tcp", "-p", std::to_string(port), "-a", "1",
                                     "-r", "2", "-c", "3", "-o", "3", "-1", "127.0.0.1"},
                                    15s);
    EXPECT_EQ(run.Code, 0) << run.Out;
    EXPECT_NE(run.Out.find("[4]: \t12341"), std::string::npos) << run.Out;
    ++mbpollReads;
  }
  panel.join();
  EXPECT_TRUE(daemon.Running());

  int panelPolls = 0, mbpoll = 0, daemonPolls = 0;
  double previous = -1e9;
  for (const auto &l : sim.ReadLog()) {
    const auto j = nlohmann::json::parse(l);
    EXPECT_TRUE(j["crc_ok"].get<bool>()) << l;
    const int address = j.value("address", 0);
    const int count = j.value("count", 0);
    panelPolls += address == 1 && count == 61;
    mbpoll += address == 1 && count == 3;
    daemonPolls += address == 2 && count == 61;
    // Each request came after the one before was answered and the service's 3.5 character
    // times (3.65 ms at 9600) had passed: the simulator answers at once, so two requests on
    // the line together would come closer (3 ms leaves room for its time stamps).
    const double t = j["t_ms"].get<double>();
    EXPECT_GT(t - previous, 3.0) << l;
    previous = t;
  }
  // The panel polls once a second: about 5 in its 5 s on line.
  EXPECT_GE(panelPolls, 3) << fleettest::ReadFile(dir.Path() + "/z48d.log");
  EXPECT_EQ(mbpoll, mbpollReads) << "each mbpoll read went onto the line once";
  EXPECT_GE(daemonPolls, 3) << "the daemon kept polling meanwhile";
}

} // namespace

#endif
