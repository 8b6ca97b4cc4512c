// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/unit_lamp.h"

namespace linewatch {

TLampState LampOf(const line::TUnitHealth &health, std::uint8_t alarmCode) {
  switch (health.Status) {
  case line::TUnitStatus::usUnknown:
    return TLampState::lsDark;
  case line::TUnitStatus::usFailing:
  case line::TUnitStatus::usLost:
    // An alarm read before the line failed is stale: what the operator must know is the silence.
    return TLampState::lsFailing;
  case line::TUnitStatus::usAnswering:
    break;
  }
  return alarmCode != 0 ? TLampState::lsAlarm : TLampState::lsAnswering;
}

} // namespace linewatch
