// SPDX-License-Identifier: GPL-3.0-or-later
// z48d's /metrics as a real Prometheus scrapes it (1 s interval, started by the test), and as
// promtool lints it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;

// Follows z48_up along its whole path: curl reads it straight from the daemon, promtool lints that
// text, then a Prometheus child scrapes the same port and is asked for it over its query API. The
// steps build on each other, since both units must be up before the silent one can be seen to
// drop.
TEST(DaemonPrometheus, ScrapedByARealPrometheusWithEachUnitUp) {
  z48dtest::TDaemonSite site("enabled = false\n");
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("running:", 10s)) << site.DaemonLog();
  const std::string metricsUrl = "http://127.0.0.1:" + std::to_string(site.MetricsPort()) + "/metrics";

  // Once both units answered, the exposition passes promtool's lint.
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        // With -f curl prints no body on an HTTP error, so an early failure finds neither unit and
        // the wait tries again.
        const auto text = fleettest::Run({"curl", "-sf", metricsUrl}, 5s).Out;
        return text.find("z48_up{unit=\"gmg-1\"} 1") != std::string::npos &&
               text.find("z48_up{unit=\"gmg-2\"} 1") != std::string::npos;
      },
      10s));
  // The shell returns the status of the last command in the pipe, so lint.Code is promtool's
  // verdict.
  const auto lint =
      fleettest::Run({"sh", "-c", "curl -sf '" + metricsUrl + "' | promtool check metrics"}, 20s);
  EXPECT_EQ(lint.Code, 0) << lint.Out;

  // Declared before the child process object, so the folder outlives it.
  fleettest::TTempDir dir;
  const int port = fleettest::FreePort();
  const auto config = dir.Write("prometheus.yml",
                                "global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\n"
                                "scrape_configs:\n  - job_name: z48d\n    static_configs:\n"
                                "      - targets: ['127.0.0.1:" +
                                    std::to_string(site.MetricsPort()) + "']\n");
  fleettest::TChild prometheus({"prometheus", "--config.file=" + config,
                                "--storage.tsdb.path=" + dir.Path() + "/data",
                                "--web.listen-address=127.0.0.1:" + std::to_string(port)},
                               dir.Path() + "/prometheus.log");
  const std::string query = "http://127.0.0.1:" + std::to_string(port) + "/api/v1/query";
  nlohmann::json result;
  const bool answered = fleettest::WaitFor(
      [&] {
        const auto run =
            fleettest::Run({"curl", "-sf", query, "--data-urlencode", "query=z48_up"}, 5s);
        // Parsing without exceptions turns empty or partial output into a non-object, which counts
        // as not ready yet.
        const auto json = nlohmann::json::parse(run.Out, nullptr, false);
        if (!json.is_object() || json.value("status", "") != "success")
          return false;
        result = json["data"]["result"];
        return result.size() == 2;
      },
      20s);
  ASSERT_TRUE(answered) << fleettest::ReadFile(dir.Path() + "/prometheus.log");
  std::map<std::string, std::string> up;
  // An instant query gives each value as a pair of time and text, so index 1 is the sample, here
  // the string "1".
  for (const auto &series : result)
    up[series["metric"]["unit"]] = series["value"][1];
  EXPECT_EQ(up, (std::map<std::string, std::string>{{"gmg-1", "1"}, {"gmg-2", "1"}}));

  // A unit that falls silent goes to 0 in Prometheus too.
  EXPECT_EQ(site.Sim().SendCommand("@2 silent on"), "ok");
  EXPECT_TRUE(fleettest::WaitFor(
      [&] {
        // curl encodes only what follows the first "=", so the braces, quotes and second "=" of
        // the selector arrive intact.
        const auto run = fleettest::Run(
            {"curl", "-sf", query, "--data-urlencode", "query=z48_up{unit=\"gmg-2\"}"}, 5s);
        const auto json = nlohmann::json::parse(run.Out, nullptr, false);
        // Exactly one series must remain: a unit that vanished from the metrics would not pass as
        // 0.
        return json.is_object() && json["data"]["result"].size() == 1 &&
               json["data"]["result"][0]["value"][1] == "0";
      },
      15s));
}

} // namespace
