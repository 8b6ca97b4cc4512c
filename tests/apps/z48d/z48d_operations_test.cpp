// SPDX-License-Identifier: GPL-3.0-or-later
// The daemon's operations log on a real broker: the retained maintenance document from
// registers 47 and 58, and the outage, run and test events as the simulator's set goes through
// them.

#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;

bool StartsWith(const std::string &s, const std::string &prefix) { return s.rfind(prefix, 0) == 0; }

TEST(DaemonOperations, PublishesTheNextServiceAndWhatEnded) {
  fleettest::TBroker broker;
  z48dtest::TDaemonSite site("enabled = true\nport = " + std::to_string(broker.Port()) + "\n");
  fleettest::TSubscriber events(broker.Port(), {"z48/teste/gmg-1/event"});
  ASSERT_EQ(site.Sim().SendCommand("@1 hours 1480"), "ok");
  ASSERT_EQ(site.Sim().SendCommand("@1 maintenance 1500 2027-06-15"), "ok");
  site.StartDaemon();

  nlohmann::json doc;
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        const auto r = fleettest::Retained(broker.Port(), "z48/teste/gmg-1/maintenance");
        if (r.empty())
          return false;
        doc = nlohmann::json::parse(r[0].substr(r[0].find(' ') + 1));
        return true;
      },
      15s))
      << site.DaemonLog();
  EXPECT_NEAR(doc["due_hours_left"].get<double>(), 20, 0.2) << doc;
  EXPECT_EQ(doc["due_date"], "2027-06-15");
  EXPECT_TRUE(doc["due_soon"].get<bool>());
  EXPECT_FALSE(doc["overdue"].get<bool>());
  EXPECT_TRUE(doc["last_test_passed"].is_null());
  const auto kind = [](const char *k) {
    return [k](const std::string &l) {
      return l.find(std::string("\"kind\":\"") + k + "\"") != std::string::npos;
    };
  };
  EXPECT_NE(events.WaitLine(kind("maintenance_due"), 10s), "") << site.DaemonLog();

  // A mains failure with the set in Off: an outage with no transfer.
  ASSERT_EQ(site.Sim().SendCommand("@1 mode off"), "ok");
  ASSERT_EQ(site.Sim().SendCommand("@1 mains off"), "ok");
  std::this_thread::sleep_for(3s);
  ASSERT_EQ(site.Sim().SendCommand("@1 mains on"), "ok");
  const std::string outage = events.WaitLine(kind("outage_ended"), 15s);
  ASSERT_NE(outage, "") << site.DaemonLog();
  EXPECT_NE(outage.find("sem transferência"), std::string::npos) << outage;

  // A test run far shorter than 30 minutes: ended, and judged failed.
  ASSERT_EQ(site.Sim().SendCommand("@1 mode test"), "ok");
  std::this_thread::sleep_for(6s);
  ASSERT_EQ(site.Sim().SendCommand("@1 mode off"), "ok");
  EXPECT_NE(events.WaitLine(kind("run_ended"), 20s), "") << site.DaemonLog();
  const std::string failed = events.WaitLine(kind("test_failed"), 5s);
  ASSERT_NE(failed, "");
  EXPECT_NE(failed.find("duração"), std::string::npos) << failed;
  for (const auto &l : events.Lines())
    EXPECT_TRUE(StartsWith(l, "z48/teste/gmg-1/event ")) << l;

  // The same in Prometheus, in base units, once the figures are read again (every 10 s).
  std::string metrics;
  const auto scrape = [&] {
    metrics = fleettest::Run({"curl", "-sf", "http://127.0.0.1:" +
                                                 std::to_string(site.MetricsPort()) + "/metrics"},
                             5s)
                  .Out;
    return metrics.find("z48_observed_runs_total{unit=\"gmg-1\"} 1") != std::string::npos;
  };
  ASSERT_TRUE(fleettest::WaitFor(scrape, 15s)) << metrics;
  EXPECT_NE(metrics.find("z48_outages_total{unit=\"gmg-1\"} 1"), std::string::npos) << metrics;
  EXPECT_NE(metrics.find("z48_maintenance_due_run_seconds{unit=\"gmg-1\"} 7"), std::string::npos)
      << metrics; // 20 h: 72000 s, a few less once the engine has run
  EXPECT_NE(metrics.find("z48_maintenance_due_timestamp_seconds{unit=\"gmg-1\"}"),
            std::string::npos);
  EXPECT_NE(metrics.find("z48_run_seconds_total{unit=\"gmg-1\"}"), std::string::npos);
  EXPECT_NE(metrics.find("z48_outage_seconds_total{unit=\"gmg-1\"}"), std::string::npos);
  EXPECT_EQ(metrics.find("z48_last_test_passed_timestamp_seconds"), std::string::npos);
  const auto check = fleettest::Run(
      {"sh", "-c",
       "curl -sf 'http://127.0.0.1:" + std::to_string(site.MetricsPort()) +
           "/metrics' | promtool check metrics"},
      20s);
  EXPECT_EQ(check.Code, 0) << check.Out;
}

} // namespace
