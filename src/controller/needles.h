// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Needle positions of the eight meters and the 50 ms tick that moves them toward the
// controller state, so the needles sweep although readings come once a second.

#include <cstdint>

#include "controller/controller_state.h"

namespace panel {

// One slewing step: moves `shown` by `step` toward `target` and stops exactly on it.
// Computed wide so a needle near the 16-bit limits settles instead of wrapping past its target.
// Returns the new shown value.
std::int16_t SlewNeedle(std::int16_t target, std::int16_t shown, std::int16_t step);
float SlewNeedle(float target, float shown, float step);

// Magnitude of a signed 16-bit reading; -32768 saturates at 32767 instead of wrapping back
// to a negative value.
std::int16_t Magnitude(std::int16_t value);

inline constexpr std::uint8_t kDefaultNeedleStep = 20;
inline constexpr std::int16_t kVoltmeterStep = 5;
inline constexpr std::int16_t kTemperatureStep = 5;
inline constexpr float kPressureStep = 0.2f; // bar

// Values the needles show, in register units (pres in bar). All start at 0, never reset.
struct TNeedles {
  std::int16_t g1 = 0;       // volts
  std::int16_t Pativa = 0;   // tenths of a kW
  std::int16_t Preativa = 0; // tenths of a kvar
  std::int16_t aa1 = 0;      // amperes
  std::int16_t aa2 = 0;
  std::int16_t aa3 = 0;
  std::int16_t temp = 0;                        // degrees Celsius
  float pres = 0;                               // bar
  std::uint8_t NeedleStep = kDefaultNeedleStep; // power and current meters, per tick

  // The 50 ms tick, in this order: g1, Pativa, Preativa, aa1..aa3, pres, temp. Before pres and
  // temp are slewed, an over-range oil pressure or water temperature is replaced by 0 in the
  // state itself, so the LCD shows 0 too. Allocates nothing; raises nothing.
  void Tick(TControllerState &state);

  // What the power meters show: the needle value in kW / kvar.
  double PativaShown() const { return Pativa / 10.0; }
  double PreativaShown() const { return Preativa / 10.0; }
};

} // namespace panel
