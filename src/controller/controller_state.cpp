// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/controller_state.h"

namespace panel {

// Small in-place edits of the shared state: the alarm code is refreshed from the image, the other
// functions overwrite registers in it.
void RefreshAlarmCode(TControllerState &state) {
  state.AlarmCode = static_cast<std::uint8_t>(state.Regs[kRegAlarmCode] & 0xFF);
}

bool ReplaceOutOfRangeOilPressure(TControllerState &state) {
  if (state.Regs[kRegOilPressure] <= kMaxOilPressure)
    return false;
  // Zero passes the check above, so repeated calls return false until another over-range value
  // arrives.
  state.Regs[kRegOilPressure] = 0;
  return true;
}

bool ReplaceOutOfRangeWaterTemperature(TControllerState &state) {
  if (state.Regs[kRegWaterTemperature] <= kMaxWaterTemperature)
    return false;
  state.Regs[kRegWaterTemperature] = 0;
  return true;
}

void ClearImage(TControllerState &state) {
  state.Regs.Clear();
}

} // namespace panel
