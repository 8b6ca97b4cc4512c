// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/unit_documents.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "fleet/unit/unit_values.h"

namespace fleet {

namespace {
// Values are exact to their register's resolution; rounding keeps 0.1 from printing as
// 0.10000000000000001.
double Round(double v) { return std::round(v * 1000.0) / 1000.0; }
// Whole values as integers: 230, not 230.0.
nlohmann::ordered_json Number(double v) {
  // Rounding comes before the whole-number test, so 229.9999 becomes 230 and prints as an integer,
  // while 230.04 stays a fraction. The 1e15 bound keeps the cast well inside 64 bits. Infinity
  // fails the bound and NaN fails the equality, so neither is cast; the JSON library writes both
  // as null.
  const double r = Round(v);
  if (r == std::floor(r) && std::fabs(r) < 1e15)
    return static_cast<std::int64_t>(r);
  return r;
}
} // namespace

// The keys between mode and firmware come from ValueDefs, in its order, so a value added to that
// table appears here without a change to this function.
std::string StateDocument(const TUnitSnapshot &unit, std::int64_t unixMs) {
  nlohmann::ordered_json doc;
  doc["time"] = unixMs;
  doc["mode"] = ModeName(unit.State.Mode);
  for (const auto &def : ValueDefs()) {
    const double v = def.Read(unit.State);
    // Any nonzero reading counts as ON.
    if (def.Kind == TValueKind::vkBinary)
      doc[std::string(def.Key)] = v != 0 ? "ON" : "OFF";
    else
      doc[std::string(def.Key)] = Number(v);
  }
  // The version is held in hundredths: 412 is published as 4.12.
  doc["firmware"] = Round(unit.State.FirmwareVersion / 100.0);
  doc["serial"] = unit.State.SerialNumber;
  return doc.dump();
}

std::string HealthDocument(const TUnitSnapshot &unit, const TDaemonHealth &daemon) {
  const auto &h = unit.Health;
  nlohmann::ordered_json doc;
  doc["state"] = LinkStateName(h.State);
  doc["address"] = unit.Address;
  doc["requests"] = h.Requests;
  doc["valid"] = h.Valid;
  doc["no_reply"] = h.NoReply;
  doc["invalid"] = h.Invalid;
  doc["exceptions"] = h.Exceptions;
  doc["consecutive_failures"] = h.ConsecutiveFailures;
  doc["last_valid"] = h.LastValidUnixMs;
  doc["response_median_ms"] = Round(h.MedianResponseMs);
  doc["response_p95_ms"] = Round(h.P95ResponseMs);
  // The recording state comes from the daemon, not from the unit, and the reason key is present
  // only while recording is paused.
  doc["recording"] = daemon.RecordingPaused ? "paused" : "running";
  if (daemon.RecordingPaused)
    doc["recording_reason"] = daemon.RecordingReason;
  return doc.dump();
}

std::string EventDocument(const TUnitEvent &event, const TTextCatalog &texts) {
  nlohmann::ordered_json doc;
  doc["time"] = event.UnixMs;
  doc["kind"] = event.Kind;
  doc["text"] = texts.Text(event.Text);
  doc["code"] = event.Code;
  // A Seq of 0 means the event was not numbered. Run goes with Seq because the number identifies
  // an event only within one run.
  if (event.Seq) {
    doc["seq"] = event.Seq;
    doc["run"] = event.Run;
  }
  return doc.dump();
}

} // namespace fleet
