// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_enables.h"

namespace panel {

// Maps a register to the rule flag that governs its editor, so registers under the same rule
// switch together; any number not listed, even one outside the block, answers true.
bool TParameterEnables::RegisterEnabled(std::uint16_t reg) const {
  switch (reg) {
  case kRegStartPressure:
  case kRegMinPressure:
    return PressureLimits;
  case kRegMaxTemperature:
  case kRegPreheatTemperature:
    return TemperatureLimits;
  case kRegStartSpeed:
  case kRegGearTeeth:
    return SpeedPickup;
  case kRegChokeTime:
    return ChokeTime;
  default:
    return true;
  }
}

} // namespace panel
