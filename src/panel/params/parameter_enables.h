// SPDX-License-Identifier: GPL-3.0-or-later
// Which controls of the parameter page the dependency rules leave enabled. A disabled control
// keeps its value, and the value is still written.
#pragma once

#include <array>
#include <cstdint>

#include "panel/params/parameter_block.h"

namespace panel {

struct TParameterEnables {
  // Rule 1, pressure sensor "Sensor 0-10 Bar": registers 419 (with "Pressão corte partida" and
  // "Bar") and 440 (with "Pressão mínima (Bar)").
  bool PressureLimits = true;
  // Rule 2, temperature sensor "Sensor PT100": registers 436 and 437 with their captions.
  bool TemperatureLimits = true;
  // Rule 3, speed sensor "Pickup magnético": registers 420 (with "Rotação corte partida" and
  // "Rpm") and 443 (with "Num. dentes cremalheira").
  bool SpeedPickup = true;
  // Rule 5, either output list on "Estrangulador": register 434 with "Tempo Estrangulador".
  bool ChokeTime = true;
  // Rule 4: [input 0..3][code 0..7]; code 0 ("Desativada") is never disabled.
  std::array<std::array<bool, kInputCodeCount>, kInputCount> InputButtons{
      {{true, true, true, true, true, true, true, true},
       {true, true, true, true, true, true, true, true},
       {true, true, true, true, true, true, true, true},
       {true, true, true, true, true, true, true, true}}};

  // Returns whether the editor of `reg` (and its caption and unit) is enabled; registers that
  // no rule touches are always enabled. The input groups are asked through InputButtons.
  bool RegisterEnabled(std::uint16_t reg) const;

  bool operator==(const TParameterEnables &) const = default;
};

} // namespace panel
