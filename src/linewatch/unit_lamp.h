// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small lamp on a generator button while every unit is watched.

#include <cstdint>

#include "line/unit_health.h"

namespace linewatch {

enum class TLampState : std::uint8_t {
  lsDark,      // not asked yet
  lsAnswering, // the last exchange was answered and no alarm is on
  lsFailing,   // the last exchanges failed (lost included)
  lsAlarm,     // answering, with an alarm on the controller
};

// `alarmCode` is the alarm of the unit's last valid live block (0: none or no block yet).
TLampState LampOf(const line::TUnitHealth &health, std::uint8_t alarmCode);

} // namespace linewatch
