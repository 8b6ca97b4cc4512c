// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recorded samples as the centre's import lines (VictoriaMetrics' JSON line format): for each
// sample, the series a scrape of the daemon would have given at that time, with the live path's
// names and labels, so a filled hole looks like the scrapes it replaces. Only the families that
// the recording can give are sent: the link's counters, the identity and what else the samples
// do not hold are left out rather than sent as zeros.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fleet/config/daemon_config.h"
#include "recording/sample.h"

namespace fleet {

struct TImportLabels {
  std::string Job = "z48d";
  std::string Instance;
};

class TImportBatch {
public:
  explicit TImportBatch(TImportLabels labels);

  // Adds the series of `unit` at the sample's time.
  void Add(const TUnitConfig &unit, const recording::TSample &sample);
  // Points added since the last Clear.
  std::size_t Points() const { return PointCount; }
  // The JSON lines, one per series.
  std::string Lines() const;
  void Clear();

  // The families a sample gives (the same for every sample).
  const std::set<std::string> &Families();

private:
  struct TSeries {
    std::map<std::string, std::string> Labels;
    std::vector<double> Values;
    std::vector<std::int64_t> TimesMs;
  };

  TImportLabels Labels;
  std::optional<std::set<std::string>> Derivable;
  std::map<std::string, TSeries> Series; // key: name and labels
  std::size_t PointCount = 0;
};

} // namespace fleet
