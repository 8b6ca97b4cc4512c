// SPDX-License-Identifier: GPL-3.0-or-later
// The Grafana dashboard and the alert rules the documentation ships: promtool accepts the rules,
// and every metric they name is one the daemon exposes.

#include <gtest/gtest.h>

#include <cctype>
#include <string_view>
#include <set>

#include <prometheus/text_serializer.h>

#include "fleet/metrics/metric_families.h"
#include "fleet/metrics/operations_metrics.h"
#include "real_peers.h"
#include "sample_unit.h"

namespace {

std::set<std::string> Exposed() {
  std::set<std::string> names{"up"}; // Prometheus's own, per target
  for (const auto &f : fleet::BuildMetricFamilies({fleettest::SampleUnit()}, {}))
    names.insert(f.name);
  // The operations log's, every one of them given.
  for (const auto &f : fleet::BuildOperationsFamilies({{"gmg-1", 3600.0, 1.8e9, 1.7e9, 1, 60, 1, 5}}))
    names.insert(f.name);
  return names;
}

// Metric names in queries: z48_... and up, each followed by a selector or a comparison.
std::set<std::string> NamesIn(const std::string &text) {
  std::set<std::string> out;
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && word(text[i - 1]))
      continue;
    std::size_t end = i;
    while (end < text.size() && word(text[end]))
      ++end;
    const std::string name = text.substr(i, end - i);
    std::size_t next = end;
    while (next < text.size() && text[next] == ' ')
      ++next;
    if ((name.rfind("z48_", 0) == 0 || name == "up") && next < text.size() &&
        std::string_view("{=<>!").find(text[next]) != std::string_view::npos)
      out.insert(name);
    i = end;
  }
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
