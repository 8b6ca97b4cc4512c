// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// /metrics over HTTP (prometheus-cpp's pull exposer, its own threads). The owner hands in
// snapshots; a scrape reads the latest under a lock and never waits for the line.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fleet/metrics/operations_metrics.h"
#include "fleet/unit/unit_snapshot.h"

namespace prometheus {
class Exposer;
}

namespace fleet {

class TMetricsExposer {
public:
  // Listens on `listen` (HOST:PORT). Raises std::runtime_error when it cannot bind.
  explicit TMetricsExposer(const std::string &listen);
  ~TMetricsExposer();
  TMetricsExposer(const TMetricsExposer &) = delete;
  TMetricsExposer &operator=(const TMetricsExposer &) = delete;

  // Replaces the unit with the same id (or adds it).
  void Update(const TUnitSnapshot &unit);
  void UpdateDaemon(const TDaemonHealth &daemon);
  // The operations log's figures of every unit, replacing the last ones.
  void UpdateOperations(std::vector<TOperationsFigures> figures);
  // Drops every unit (a reloaded configuration).
  void Clear();
  // The port actually bound (for a listen port of 0).
  int Port() const;

private:
  class TCollectable;
  std::shared_ptr<TCollectable> Collectable;
  std::unique_ptr<prometheus::Exposer> Exposer;
};

} // namespace fleet
