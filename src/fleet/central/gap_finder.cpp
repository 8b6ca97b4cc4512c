// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/central/gap_finder.h"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fleet {

namespace {

// A label value inside double quotes.
std::string Quoted(const std::string &value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + '"';
}

std::int64_t FloorTo(std::int64_t t, int step) {
  const std::int64_t r = t % step;
  return r < 0 ? t - r - step : t - r;
}

} // namespace

TStepGrid GridFor(std::int64_t fromS, std::int64_t toS, int stepS) {
  TStepGrid g;
  g.StepS = stepS;
  // A step t covers (t - step, t]. The span owns the steps that end after fromS and not after
  // toS, so spans laid end to end ([a, b), [b, c)) ask every step once.
  g.FirstS = FloorTo(fromS, stepS) + stepS;
  g.LastS = FloorTo(toS, stepS);
  return g;
}

std::string HoleQuery(const std::string &job, const std::string &instance, int stepS) {
  // The window is half a step wider than the step: a scrape a little late or early lands in the
  // next or the last window, and a step is empty only when no scrape came near it.
  return "count_over_time(z48_up{job=" + Quoted(job) + ",instance=" + Quoted(instance) + "}[" +
         std::to_string((3 * stepS + 1) / 2) + "s])";
}

std::map<std::string, std::vector<std::int64_t>> MissingSteps(const std::string &answer,
                                                              const std::vector<std::string> &units,
                                                              const TStepGrid &grid) {
  const auto doc = nlohmann::json::parse(answer, nullptr, false);
  if (doc.is_discarded() || !doc.contains("data") || doc["data"].value("resultType", "") != "matrix")
    throw std::runtime_error("the centre's answer is not a matrix");
  std::map<std::string, std::set<std::int64_t>> present;
  for (const auto &series : doc["data"]["result"]) {
    const auto &metric = series["metric"];
    if (!metric.contains("unit") || !metric["unit"].is_string())
      continue;
    auto &steps = present[metric["unit"].get<std::string>()];
    for (const auto &point : series["values"])
      if (point.is_array() && !point.empty() && point[0].is_number())
        steps.insert(static_cast<std::int64_t>(point[0].get<double>() + 0.5));
  }
  std::map<std::string, std::vector<std::int64_t>> missing;
  for (const auto &unit : units) {
    auto &out = missing[unit];
    const auto it = present.find(unit);
    for (std::int64_t t = grid.FirstS; t <= grid.LastS; t += grid.StepS)
      if (it == present.end() || !it->second.count(t))
        out.push_back(t);
  }
  return missing;
}

} // namespace fleet
