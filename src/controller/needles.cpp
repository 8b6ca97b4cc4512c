// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/needles.h"

#include <cstdlib>

namespace panel {

namespace {
// One rule for the integer needles and the pressure needle, so they settle alike.
template <typename T> T Slew(T target, T shown, T step) {
  if (target > shown) {
    shown += step;
    if (target < shown)
      shown = target;
  } else {
    shown -= step;
    if (target > shown)
      shown = target;
  }
  return shown;
}

std::int16_t Signed(std::uint16_t reg) {
  return static_cast<std::int16_t>(reg);
}
} // namespace

std::int16_t SlewNeedle(std::int16_t target, std::int16_t shown, std::int16_t step) {
  // In int the step cannot wrap past the target; the result always lies between the old
  // value and the target, so it fits 16 bits again.
  return static_cast<std::int16_t>(Slew<int>(target, shown, step));
}

float SlewNeedle(float target, float shown, float step) {
  return Slew(target, shown, step);
}

std::int16_t Magnitude(std::int16_t value) {
  const int m = std::abs(static_cast<int>(value));
  return static_cast<std::int16_t>(m > INT16_MAX ? INT16_MAX : m);
}

void TNeedles::Tick(TControllerState &state) {
  const auto step = static_cast<std::int16_t>(NeedleStep);
  g1 = SlewNeedle(Signed(state.Regs[kRegGenVoltageUV]), g1, kVoltmeterStep);
  Pativa = SlewNeedle(Magnitude(Signed(state.Regs[kRegTotalActivePower])), Pativa, step);
  Preativa = SlewNeedle(Magnitude(Signed(state.Regs[kRegTotalReactivePower])), Preativa, step);
  aa1 = SlewNeedle(Signed(state.Regs[kRegCurrentL1]), aa1, step);
  aa2 = SlewNeedle(Signed(state.Regs[kRegCurrentL2]), aa2, step);
  aa3 = SlewNeedle(Signed(state.Regs[kRegCurrentL3]), aa3, step);
  ReplaceOutOfRangeOilPressure(state);
  pres = SlewNeedle(static_cast<float>(state.Regs[kRegOilPressure]) / 100.0f, pres, kPressureStep);
  ReplaceOutOfRangeWaterTemperature(state);
  temp = SlewNeedle(Signed(state.Regs[kRegWaterTemperature]), temp, kTemperatureStep);
}

} // namespace panel
