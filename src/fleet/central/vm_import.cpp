// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/central/vm_import.h"

#include <nlohmann/json.hpp>

#include "fleet/metrics/metric_families.h"
#include "controller/live_registers.h"

namespace fleet {

namespace {

using prometheus::ClientMetric;
using prometheus::MetricFamily;
using prometheus::MetricType;

// Recorded samples become import lines by way of the live metrics code: each sample is rebuilt
// into a unit snapshot, passed through BuildMetricFamilies, and its values are gathered by series
// until Lines writes them out. Families finds out by a trial, once per object, which families a
// sample can really give, and Add drops the rest. In a series the values and times grow together,
// so equal indexes belong to one point. Clear empties the series but keeps the trial's result for
// the next batch.
double ValueOf(const MetricFamily &family, const ClientMetric &m) {
  switch (family.type) {
  case MetricType::Counter:
    return m.counter.value;
  case MetricType::Gauge:
    return m.gauge.value;
  default:
    return m.untyped.value;
  }
}

TUnitSnapshot SnapshotOf(const TUnitConfig &unit, const panel::TControllerState &state) {
  TUnitSnapshot s;
  s.Id = unit.Id;
  s.Name = unit.Name;
  s.Address = unit.Address;
  s.HasState = true;
  s.State = state;
  s.Health.State = TLinkState::lsAnswering; // a recorded sample is a valid reply
  return s;
}

// Every (family, labels) -> value of one scrape of `snapshot`.
std::map<std::string, double> Flatten(const std::vector<MetricFamily> &families) {
  std::map<std::string, double> out;
  for (const auto &f : families)
    for (const auto &m : f.metric) {
      // The separator keeps name and labels apart, and lets Families cut the family's name back
      // out of the key.
      std::string key = f.name;
      for (const auto &l : m.label)
        key += '\x1f' + l.name + '=' + l.value;
      out[key] = ValueOf(f, m);
    }
  return out;
}

} // namespace

TImportBatch::TImportBatch(TImportLabels labels) : Labels(std::move(labels)) {}

const std::set<std::string> &TImportBatch::Families() {
  if (Derivable)
    return *Derivable;
  // A family comes from the samples when nothing outside them moves it: the same sample is
  // scraped twice, once with every register the recording does not keep and the link's figures
  // changed; the families that differ (or appear in one only) are left out.
  recording::TSample sample;
  // Every value is distinct and above zero: index 0 gets 3, index 1 gets 4.
  for (std::size_t c = 0; c < sample.Values.size(); ++c)
    sample.Values[c] = static_cast<std::int64_t>(c + 3);
  const TUnitConfig unit{"u", "u", 1};
  const panel::TControllerState a = recording::StateFromSample(sample);
  const auto kept = recording::SampleFromState(a, 1, 0).Values;
  panel::TControllerState b = a;
  // Each register is changed alone in a fresh copy and sent through SampleFromState. If the
  // sample's values stay the same, the recording cannot hold that register, and b takes the
  // changed value; the registers it does hold stay equal in a and b.
  for (unsigned reg = panel::kLiveFirstReg; reg <= panel::kLiveLastReg; ++reg) {
    auto t = a;
    // XOR with a non-zero constant changes any value: 0x0003 becomes 0x5A59.
    t.Regs[reg] = static_cast<std::uint16_t>(t.Regs[reg] ^ 0x5A5A);
    if (recording::SampleFromState(t, 1, 0).Values == kept) // the recording does not keep it
      b.Regs[reg] = t.Regs[reg];
  }
  b.IdentNumber ^= 0x5A5A;
  b.FirmwareVersion ^= 0x5A5A;
  b.SerialNumber ^= 0x5A5A;
  b.MaintDay ^= 0x1F;
  auto sa = SnapshotOf(unit, a);
  auto sb = SnapshotOf(unit, b);
  sb.Health.Requests = 7;
  sb.Health.Valid = 5;
  sb.Health.NoReply = 1;
  sb.Health.Invalid = 1;
  sb.Health.Exceptions = 1;
  sb.Health.ConsecutiveFailures = 3;
  sb.Health.MedianResponseMs = 12;
  sb.Health.P95ResponseMs = 40;
  sb.Health.LastValidUnixMs = 1234;
  // The daemon's own health differs between the two scrapes as well, so a family that follows
  // RecordingPaused drops out.
  TDaemonHealth paused;
  paused.RecordingPaused = true;
  const auto fa = BuildMetricFamilies({sa}, TDaemonHealth{});
  const auto fb = BuildMetricFamilies({sb}, paused);
  const auto va = Flatten(fa);
  const auto vb = Flatten(fb);
  std::set<std::string> moved;
  for (const auto &[key, value] : va) {
    const auto it = vb.find(key);
    // One differing series rules out its whole family, whatever its other series do. A NaN is
    // unequal to itself and so counts as moved.
    if (it == vb.end() || it->second != value)
      moved.insert(key.substr(0, key.find('\x1f')));
  }
  for (const auto &[key, value] : vb)
    if (!va.count(key))
      moved.insert(key.substr(0, key.find('\x1f')));
  Derivable.emplace();
  // A family without series in the first scrape proved nothing and is left out.
  for (const auto &f : fa)
    if (!moved.count(f.name) && !f.metric.empty())
      Derivable->insert(f.name);
  return *Derivable;
}

void TImportBatch::Add(const TUnitConfig &unit, const recording::TSample &sample) {
  const auto &keep = Families();
  const auto families =
      BuildMetricFamilies({SnapshotOf(unit, recording::StateFromSample(sample))}, TDaemonHealth{});
  for (const auto &f : families) {
    if (!keep.count(f.name))
      continue;
    for (const auto &m : f.metric) {
      std::string key = f.name;
      for (const auto &l : m.label)
        key += '\x1f' + l.name + '=' + l.value;
      auto &s = Series[key];
      // Empty labels mean a series just created by the lookup above, as __name__ is set on the
      // first visit. The metric's own labels come last and win over job or instance if the names
      // collide.
      if (s.Labels.empty()) {
        s.Labels["__name__"] = f.name;
        s.Labels["job"] = Labels.Job;
        s.Labels["instance"] = Labels.Instance;
        for (const auto &l : m.label)
          s.Labels[l.name] = l.value;
      }
      s.Values.push_back(ValueOf(f, m));
      s.TimesMs.push_back(sample.TimeMs);
      ++PointCount;
    }
  }
}

std::string TImportBatch::Lines() const {
  std::string out;
  // One line for each series with all its points, in key order; an empty batch gives an empty
  // string.
  for (const auto &[key, s] : Series) {
    nlohmann::json line;
    line["metric"] = s.Labels;
    line["values"] = s.Values;
    line["timestamps"] = s.TimesMs;
    out += line.dump();
    out += '\n';
  }
  return out;
}

void TImportBatch::Clear() {
  Series.clear();
  PointCount = 0;
}

} // namespace fleet
