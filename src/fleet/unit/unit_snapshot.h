// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the publishers (MQTT, Prometheus) know of one unit at a moment: its identity, its decoded
// live block and the health of its link. Filled from the line service; a plain value, copied
// across threads.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "controller/controller_state.h"

namespace fleet {

enum class TLinkState : std::uint8_t {
  lsUnknown,   // not polled yet
  lsAnswering,
  lsFailing,   // recent polls failed
  lsLost,      // failing for long
  lsMaintenance, // its line is lent out (a firmware update): not polled, and no fault
};

// Returns "unknown", "answering", "failing", "lost" or "maintenance".
const char *LinkStateName(TLinkState state);

struct TUnitHealth {
  std::uint64_t Requests = 0;
  std::uint64_t Valid = 0;
  std::uint64_t NoReply = 0;
  std::uint64_t Invalid = 0;    // bad CRC, length, mismatch
  std::uint64_t Exceptions = 0; // Modbus exception replies
  std::uint32_t ConsecutiveFailures = 0;
  std::int64_t LastValidUnixMs = 0; // 0: never
  double MedianResponseMs = 0;
  double P95ResponseMs = 0;
  TLinkState State = TLinkState::lsUnknown;
};

struct TUnitSnapshot {
  std::string Id;   // topic level and label value
  std::string Name; // display text
  int Address = 1;
  bool HasState = false; // State holds a decoded block
  panel::TControllerState State;
  TUnitHealth Health;

  bool Up() const { return Health.State == TLinkState::lsAnswering && HasState; }
};

// One event of the line service (alarm raised, mode changed, unit lost, command, ...).
struct TUnitEvent {
  std::string UnitId;
  std::int64_t UnixMs = 0;
  std::string Kind; // short machine name: "alarm_raised", "mode_changed", "command", ...
  z48::TText Text;  // for people: translated where it is published
  int Code = 0;     // alarm code, key code, mode: what the kind carries
  std::uint64_t Seq = 0; // per unit, from 1, given by the publisher (0: not yet)
  std::int64_t Run = 0;  // the publisher's start, Unix ms: Seq starts again at each
};

// The daemon's own condition, shown beside each unit's health.
struct TDaemonHealth {
  bool RecordingPaused = false;
  std::string RecordingReason; // why it paused (a full disk, a locked database)
  // Each recorded line's id and whether its recording is paused.
  std::vector<std::pair<std::string, bool>> Recordings;
  std::string SiteName; // display text, for the metrics' identity series
  std::map<std::string, bool> ReleasedLines; // line id -> lent out for maintenance
};

} // namespace fleet
