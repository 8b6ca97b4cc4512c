// SPDX-License-Identifier: GPL-3.0-or-later
// z48d against z48sim and a real, anonymous mosquitto: retained discovery and state, one event
// per alarm, commands refused while not allowed, the last will on kill -9, and a broker away
// for 20 s without a gap in the polling.

#include <gtest/gtest.h>

#include <signal.h>

#include <nlohmann/json.hpp>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;
using fleettest::TBroker;
using fleettest::TSubscriber;
using z48dtest::TDaemonSite;

bool StartsWith(const std::string &s, const std::string &head) { return s.rfind(head, 0) == 0; }

// Every retained availability of the site, sorted.
std::vector<std::string> Availability(int port) {
  auto lines =
      fleettest::Retained(port, "z48/teste/+/availability", {"-t", "z48/teste/availability"});
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string MqttSection(int port) {
  return "enabled = true\nport = " + std::to_string(port) + "\n";
}

// Times (ms, the simulator's clock) of the polls of `address` in its log.
std::vector<double> PollTimes(const std::vector<std::string> &log, int address) {
  std::vector<double> out;
  for (const auto &l : log) {
    const auto j = nlohmann::json::parse(l, nullptr, false);
    if (j.is_object() && j.value("address", 0) == address && j.value("function", 0) == 3)
      out.push_back(j["t_ms"].get<double>());
  }
  return out;
}

TEST(DaemonMqtt, PublishesDiscoveryStateAndEventsAndRefusesCommandsWhenNotAllowed) {
  TBroker broker;
  TDaemonSite site(MqttSection(broker.Port()));
  TSubscriber events(broker.Port(), {"z48/teste/+/event"});
  TSubscriber daemonAvailability(broker.Port(), {"z48/teste/availability"});
  site.StartDaemon();

  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return fleettest::Retained(broker.Port(), "z48/teste/+/state").size() == 2; }, 10s))
      << site.DaemonLog();
  for (const auto &line : fleettest::Retained(broker.Port(), "z48/teste/+/state")) {
    const auto json = nlohmann::json::parse(line.substr(line.find(' ') + 1));
    EXPECT_EQ(json["mode"], "auto") << line;
    EXPECT_TRUE(json.contains("oil_pressure_bar")) << line;
    EXPECT_TRUE(json.contains("water_temperature_c")) << line;
  }
  const auto discovery = fleettest::Retained(broker.Port(), "homeassistant/#");
  int sensors = 0, binaries = 0;
  for (const auto &l : discovery) {
    sensors += StartsWith(l, "homeassistant/sensor/z48_teste_gmg-1/");
    binaries += StartsWith(l, "homeassistant/binary_sensor/z48_teste_gmg-1/");
  }
  EXPECT_GE(sensors, 20);
  EXPECT_GE(binaries, 5);
  const auto oil = std::find_if(discovery.begin(), discovery.end(), [](const std::string &l) {
    return StartsWith(l, "homeassistant/sensor/z48_teste_gmg-2/oil_pressure_bar/config ");
  });
  ASSERT_NE(oil, discovery.end());
  const auto config = nlohmann::json::parse(oil->substr(oil->find(' ') + 1));
  EXPECT_EQ(config["device"]["name"], "Gerador 2");
  EXPECT_EQ(config["device"]["model"], "Z48Plus");
  EXPECT_FALSE(config["device"]["serial_number"].get<std::string>().empty());
  EXPECT_EQ(Availability(broker.Port()),
            (std::vector<std::string>{"z48/teste/availability online",
                                      "z48/teste/gmg-1/availability online",
                                      "z48/teste/gmg-2/availability online"}));

  // Home Assistant coming back ("online" on its status topic) gets the configs again: one
  // removed by hand reappears.
  const std::string oilTopic = "homeassistant/sensor/z48_teste_gmg-2/oil_pressure_bar/config";
  const auto pub = [&](const std::vector<std::string> &args) {
    std::vector<std::string> argv{"mosquitto_pub", "-p", std::to_string(broker.Port())};
    argv.insert(argv.end(), args.begin(), args.end());
    return fleettest::Run(argv, 10s).Code;
  };
  ASSERT_EQ(pub({"-t", oilTopic, "-r", "-n"}), 0);
  ASSERT_TRUE(fleettest::Retained(broker.Port(), oilTopic).empty());
  ASSERT_EQ(pub({"-t", "homeassistant/status", "-m", "online"}), 0);
  EXPECT_TRUE(fleettest::WaitFor(
      [&] { return fleettest::Retained(broker.Port(), oilTopic).size() == 1; }, 5s));

  // An alarm raised in the simulator arrives once.
  EXPECT_EQ(site.Sim().SendCommand("@2 alarm 3"), "ok");
  const auto raised = [](const std::string &l) {
    return StartsWith(l, "z48/teste/gmg-2/event ") &&
           l.find("\"kind\":\"alarm_raised\"") != std::string::npos;
  };
  ASSERT_NE(events.WaitLine(raised, 5s), "") << site.DaemonLog();
  std::this_thread::sleep_for(2s); // two more polls: still one event
  const auto lines = events.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), raised), 1);

  // Commands are off by default: refused, and nothing reaches the controller.
  const std::string command =
      R"({"key":"rst","time":)" + std::to_string(z48dtest::UnixSeconds()) + "}";
  ASSERT_EQ(fleettest::Run({"mosquitto_pub", "-p", std::to_string(broker.Port()), "-t",
                            "z48/teste/gmg-1/command", "-m", command},
                           10s)
                .Code,
            0);
  EXPECT_NE(events.WaitLine(
                [](const std::string &l) {
                  return l.find("\"kind\":\"command_refused\"") != std::string::npos;
                },
                5s),
            "");
  EXPECT_TRUE(site.WaitLog("refused, commands are not allowed (allow_commands)", 2s));
  EXPECT_TRUE(site.KeyWrites().empty());

  // kill -9: the broker publishes the daemon's last will.
  site.Daemon().Signal(SIGKILL);
  EXPECT_NE(daemonAvailability.WaitLine(
                [](const std::string &l) { return l == "z48/teste/availability offline"; }, 5s),
            "");
}

TEST(DaemonMqtt, BrokerAwayFor20SecondsNeitherStopsThePollingNorLosesStateOrEvents) {
  TBroker broker;
  TDaemonSite site(MqttSection(broker.Port()));
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("mqtt: connected", 10s)) << site.DaemonLog();
  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return fleettest::Retained(broker.Port(), "z48/teste/+/state").size() == 2; }, 10s));

  broker.Stop(); // persistence off: the retained messages go with it
  std::this_thread::sleep_for(10s);
  EXPECT_EQ(site.Sim().SendCommand("@1 alarm 4"), "ok"); // an event while nobody can hear it
  std::this_thread::sleep_for(10s);
  broker.Start();
  // Subscribed before the daemon's next attempt (its backoff is seconds, this is milliseconds).
  TSubscriber events(broker.Port(), {"z48/teste/+/event"});
  // Back within the 10 s backoff ceiling, with the state republished at once.
  ASSERT_TRUE(fleettest::WaitFor(
      [&] { return fleettest::Retained(broker.Port(), "z48/teste/+/state").size() == 2; }, 15s))
      << site.DaemonLog();
  EXPECT_EQ(fleettest::Retained(broker.Port(), "z48/teste/availability"),
            (std::vector<std::string>{"z48/teste/availability online"}));
  EXPECT_TRUE(site.Daemon().Running());
  // The event of the outage is delivered on return.
  EXPECT_NE(events.WaitLine(
                [](const std::string &l) {
                  return l.rfind("z48/teste/gmg-1/event ", 0) == 0 &&
                         l.find("\"kind\":\"alarm_raised\"") != std::string::npos;
                },
                5s),
            "")
      << site.DaemonLog();

  // Every unit is polled once a second throughout: no gap while the broker was away.
  const auto log = site.Sim().ReadLog();
  for (int address : {1, 2}) {
    const auto times = PollTimes(log, address);
    ASSERT_GT(times.size(), 25u);
    double worst = 0;
    for (std::size_t i = 1; i < times.size(); ++i)
      worst = std::max(worst, times[i] - times[i - 1]);
    EXPECT_LT(worst, 1900) << "unit " << address << ": a poll was missed";
  }
}

// SIGTERM writes the last batch and says "offline"; SIGHUP with a broken file keeps running.
TEST(DaemonMqtt, SighupKeepsARunningConfigurationOverABrokenFileAndSigtermStopsCleanly) {
  TBroker broker;
  TDaemonSite site(MqttSection(broker.Port()));
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("mqtt: connected", 10s)) << site.DaemonLog();

  const std::string good = fleettest::ReadFile(site.ConfigPath());
  site.Folder().Write("z48d.toml", good + "colour = 3\n");
  site.Daemon().Signal(SIGHUP);
  ASSERT_TRUE(site.WaitLog("reload: ", 5s));
  EXPECT_TRUE(site.WaitLog(site.ConfigPath() + ":" +
                               std::to_string(std::count(good.begin(), good.end(), '\n') + 1) +
                               ": mqtt.colour: unknown key; keeping the running configuration",
                           1s))
      << site.DaemonLog();
  EXPECT_TRUE(site.Daemon().Running());

  site.Folder().Write("z48d.toml", good);
  site.Daemon().Signal(SIGHUP);
  EXPECT_TRUE(site.WaitLog("restarting the lines and publishers", 5s));

  site.Daemon().Signal(SIGTERM);
  EXPECT_EQ(site.Daemon().Wait(10s), 0) << site.DaemonLog();
  EXPECT_EQ(Availability(broker.Port()),
            (std::vector<std::string>{"z48/teste/availability offline",
                                      "z48/teste/gmg-1/availability offline",
                                      "z48/teste/gmg-2/availability offline"}));
  const auto db = site.Folder().Path() + "/state/history-" +
                  [&] {
                    std::string n;
                    for (char c : site.Sim().LinkPath().substr(1))
                      n += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')
                               ? c
                               : '-';
                    return n;
                  }() +
                  ".sqlite3";
  const auto count =
      fleettest::Run({"sqlite3", db, "select count(*) from samples"}, 10s);
  EXPECT_EQ(count.Code, 0) << db;
  EXPECT_GT(std::stoi(count.Out.empty() ? "0" : count.Out), 0) << db;
}

} // namespace
