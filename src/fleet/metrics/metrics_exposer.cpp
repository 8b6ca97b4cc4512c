// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/metrics/metrics_exposer.h"

#include <stdexcept>

#include <prometheus/collectable.h>
#include <prometheus/exposer.h>

#include "fleet/metrics/metric_families.h"

namespace fleet {

// The state shared between the daemon's updates and the scrapes, which the exposer serves on its
// own thread. Hold Lock for any access to the other fields; it is mutable because Collect is
// const.
class TMetricsExposer::TCollectable : public prometheus::Collectable {
public:
  std::vector<prometheus::MetricFamily> Collect() const override {
    // Held while the families are built, so a scrape never sees a half-written snapshot; updates
    // wait meanwhile.
    std::lock_guard lock(Lock);
    auto families = BuildMetricFamilies(Units, Daemon);
    for (auto &f : BuildOperationsFamilies(Operations))
      families.push_back(std::move(f));
    return families;
  }
  mutable std::mutex Lock;
  std::vector<TUnitSnapshot> Units;
  TDaemonHealth Daemon;
  std::vector<TOperationsFigures> Operations;
};

TMetricsExposer::TMetricsExposer(const std::string &listen)
    : Collectable(std::make_shared<TCollectable>()) {
  try {
    Exposer = std::make_unique<prometheus::Exposer>(listen, 1);
  } catch (const std::exception &e) {
    throw std::runtime_error("metrics: cannot listen on " + listen + ": " + e.what());
  }
  // The exposer keeps only a weak reference, so the Collectable member must stay alive for scrapes
  // to find the data.
  Exposer->RegisterCollectable(Collectable);
}

TMetricsExposer::~TMetricsExposer() = default;

// Replaces the snapshot with the same id or appends a new one, so units keep their first-seen
// order.
void TMetricsExposer::Update(const TUnitSnapshot &unit) {
  std::lock_guard lock(Collectable->Lock);
  for (auto &u : Collectable->Units)
    if (u.Id == unit.Id) {
      u = unit;
      return;
    }
  Collectable->Units.push_back(unit);
}

void TMetricsExposer::UpdateDaemon(const TDaemonHealth &daemon) {
  std::lock_guard lock(Collectable->Lock);
  Collectable->Daemon = daemon;
}

void TMetricsExposer::UpdateOperations(std::vector<TOperationsFigures> figures) {
  std::lock_guard lock(Collectable->Lock);
  Collectable->Operations = std::move(figures);
}

// Daemon is kept, so the recording states are still exported after the units are gone.
void TMetricsExposer::Clear() {
  std::lock_guard lock(Collectable->Lock);
  Collectable->Units.clear();
  Collectable->Operations.clear();
}

int TMetricsExposer::Port() const {
  const auto ports = Exposer->GetListeningPorts();
  return ports.empty() ? 0 : ports.front();
}

} // namespace fleet
