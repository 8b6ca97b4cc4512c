// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Prometheus families of the operations log, in base units: per unit the engine time and
// the date to the next service, the last test passed, and what the daemon itself saw of runs and
// outages (beside the controller's own start counter).

#include <optional>
#include <string>
#include <vector>

#include <prometheus/metric_family.h>

namespace fleet {

struct TOperationsFigures {
  std::string UnitId;
  std::optional<double> DueRunSeconds;     // engine time left to the next service
  std::optional<double> DueTimestamp;      // its date, Unix seconds
  std::optional<double> LastTestPassed;    // Unix seconds
  double Runs = 0, RunSeconds = 0, Outages = 0, OutageSeconds = 0;
};

std::vector<prometheus::MetricFamily>
BuildOperationsFamilies(const std::vector<TOperationsFigures> &units);

} // namespace fleet
