// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What happened on a unit, derived from two decoded live blocks in a row (the panel's own
// decoding) or from its answers.

#include <cstdint>
#include <string>
#include <vector>

#include "controller/controller_state.h"
#include "line/line_unit.h"

namespace line {

// Stored by name (EventKindName) in the recording: new kinds go at the end.
enum class TEventKind : std::uint8_t {
  ekAlarmRaised,  // Code: the alarm code; Text: its LCD text when it has one
  ekAlarmCleared, // Code: the code that was raised
  ekModeChanged,  // Code: new TOperatingMode, Previous: old one
  ekMainsFailed,
  ekMainsReturned,
  ekGenOnLoad,
  ekGenOffLoad,
  ekEngineStarted,
  ekEngineStopped,
  ekUnitLost,
  ekUnitBack,
};

// Returns the stable name of `kind` ("alarm_raised", "mode_changed", "unit_lost", ...).
const char *EventKindName(TEventKind kind);

struct TLineEvent {
  TWallClock::time_point Time;
  std::uint8_t Address = 0;
  TEventKind Kind = TEventKind::ekUnitLost;
  int Code = 0;
  int Previous = 0;
  std::string Text;
};

// The engine counts as running while the speed register reads above this (rpm): the sensor
// reads a few rpm of noise at most while the engine stands.
inline constexpr std::uint16_t kRunningSpeed = 100;

// Returns the events between `before` and `after`, two states decoded from valid live blocks of
// unit `address`, in a fixed order (mode, mains, engine, load, alarm).
std::vector<TLineEvent> DeriveEvents(const panel::TControllerState &before,
                                     const panel::TControllerState &after, std::uint8_t address,
                                     TWallClock::time_point when);

} // namespace line
