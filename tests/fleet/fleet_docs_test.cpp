// SPDX-License-Identifier: GPL-3.0-or-later
// The Grafana dashboard and the alert rules the documentation ships: promtool accepts the rules,
// and every metric they name is one the daemon exposes.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include <prometheus/text_serializer.h>

#include "fleet/metrics/metric_families.h"
#include "real_peers.h"
#include "sample_unit.h"

namespace {

std::set<std::string> Exposed() {
  std::set<std::string> names{"up"}; // Prometheus's own, per target
  for (const auto &f : fleet::BuildMetricFamilies({fleettest::SampleUnit()}, {}))
    names.insert(f.name);
  return names;
}

std::set<std::string> NamesIn(const std::string &text) {
  std::set<std::string> out;
  static const std::regex name(R"(\b(z48_[a-z0-9_]+|up)\s*[{=<>!])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name);
       it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

TEST(FleetDocs, AlertRulesPassPromtoolAndNameExposedMetrics) {
  const std::string rules = std::string(Z48_DOCS_DIR) + "/fleet/z48-alerts.yml";
  const auto run = fleettest::Run({"promtool", "check", "rules", rules}, std::chrono::seconds(20));
  EXPECT_EQ(run.Code, 0) << run.Out;
  const auto used = NamesIn(fleettest::ReadFile(rules));
  EXPECT_GE(used.size(), 4u);
  const auto exposed = Exposed();
  for (const auto &n : used)
    EXPECT_TRUE(exposed.count(n)) << n;
}

TEST(FleetDocs, DashboardQueriesNameExposedMetrics) {
  const auto text = fleettest::ReadFile(std::string(Z48_DOCS_DIR) + "/fleet/grafana-dashboard.json");
  const auto used = NamesIn(text);
  EXPECT_GE(used.size(), 8u);
  const auto exposed = Exposed();
  for (const auto &n : used)
    EXPECT_TRUE(exposed.count(n)) << n;
}

} // namespace
