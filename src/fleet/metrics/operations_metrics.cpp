// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/metrics/operations_metrics.h"

namespace fleet {

using prometheus::ClientMetric;
using prometheus::MetricFamily;
using prometheus::MetricType;

// Turns the per-unit figures into Prometheus families by walking a static table: one family per
// row, one sample labelled with the unit id per unit that has a value. An empty optional leaves
// that unit out of the family, so an unknown figure is not exported as 0. Counter values are
// totals taken as given, and nothing is kept between calls.
std::vector<MetricFamily> BuildOperationsFamilies(const std::vector<TOperationsFigures> &units) {
  struct TDef {
    const char *Name, *Help;
    MetricType Type;
    std::optional<double> (*Value)(const TOperationsFigures &);
  };
  // The lambdas capture nothing, so they convert to the plain function pointers of TDef. A new
  // metric needs just a row here.
  static const TDef defs[] = {
      {"z48_maintenance_due_run_seconds",
       "Engine time left to the next service (register 47 less the hour meter)",
       MetricType::Gauge, [](const TOperationsFigures &f) { return f.DueRunSeconds; }},
      {"z48_maintenance_due_timestamp_seconds", "Date of the next service (register 58)",
       MetricType::Gauge, [](const TOperationsFigures &f) { return f.DueTimestamp; }},
      {"z48_last_test_passed_timestamp_seconds", "End of the last test run that passed",
       MetricType::Gauge, [](const TOperationsFigures &f) { return f.LastTestPassed; }},
      {"z48_observed_runs_total", "Engine runs the daemon has recorded to their end",
       MetricType::Counter,
       [](const TOperationsFigures &f) { return std::optional<double>(f.Runs); }},
      {"z48_run_seconds_total", "Engine time of the runs the daemon has recorded",
       MetricType::Counter,
       [](const TOperationsFigures &f) { return std::optional<double>(f.RunSeconds); }},
      {"z48_outages_total", "Mains failures the daemon has recorded to their end",
       MetricType::Counter,
       [](const TOperationsFigures &f) { return std::optional<double>(f.Outages); }},
      {"z48_outage_seconds_total", "Time without mains of the recorded outages",
       MetricType::Counter,
       [](const TOperationsFigures &f) { return std::optional<double>(f.OutageSeconds); }},
  };
  std::vector<MetricFamily> out;
  for (const TDef &d : defs) {
    MetricFamily family{d.Name, d.Help, d.Type, {}};
    for (const auto &u : units)
      if (const auto v = d.Value(u)) {
        ClientMetric m;
        m.label = {{"unit", u.UnitId}};
        // ClientMetric has a slot for each type and the serializer reads the one that matches the
        // family's type, so a value put in the other slot would show as 0.
        if (d.Type == MetricType::Counter)
          m.counter.value = *v;
        else
          m.gauge.value = *v;
        family.metric.push_back(std::move(m));
      }
    // With two units and no service date for either, the whole family is left out instead of
    // standing there without samples.
    if (!family.metric.empty())
      out.push_back(std::move(family));
  }
  return out;
}

} // namespace fleet
