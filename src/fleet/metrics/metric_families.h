// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Prometheus families of the daemon's units, built afresh at each scrape from the latest
// snapshots. Labels carry only bounded values: the unit id, a phase, a result, a mode, and the
// identity in z48_info.

#include <vector>

#include <prometheus/metric_family.h>

#include "fleet/unit/unit_snapshot.h"

namespace fleet {

// Returns every family (a family with no sample is left out).
std::vector<prometheus::MetricFamily> BuildMetricFamilies(const std::vector<TUnitSnapshot> &units,
                                                          const TDaemonHealth &daemon);

} // namespace fleet
