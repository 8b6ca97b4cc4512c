// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scales of the eight meters and the full-scale choices of the "Configurações" menu.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace panel {

struct TMeterScale {
  double FullScale = 0;
  int Steps = 0;    // labelled major divisions
  int SubSteps = 0; // minor divisions per step; no choice changes them
  bool operator==(const TMeterScale &) const = default;
};

// The scales at window creation are those of TMeterScales' initialisers.
struct TMeterScales {
  TMeterScale g1{600, 6, 5};
  TMeterScale Pativa{200, 5, 5};
  TMeterScale Preativa{200, 5, 5};
  TMeterScale temp{125, 5, 5};
  TMeterScale pres{12, 4, 6};
  TMeterScale aa1{600, 6, 5};
  TMeterScale aa2{600, 6, 5};
  TMeterScale aa3{600, 6, 5};
  bool operator==(const TMeterScales &) const = default;
};

// Copies full scale and steps of aa1 to aa2 and aa3, and of Pativa to Preativa.
void relogios(TMeterScales &scales);

enum class TMeterGroup { mgVoltmeter, mgAmmeters, mgPowerMeters };

struct TFullScaleChoice {
  std::string_view Item;    // menu item name, e.g. "N400A1"
  std::string_view Caption; // e.g. "400 A"
  TMeterGroup Group;
  int FullScale;
  int Steps; // 0: the choice keeps the meter's steps (the voltmeter items)
};

// Every item of the three submenus, in menu order.
extern const std::array<TFullScaleChoice, 21> kFullScaleChoices;

// Applies a choice as its menu item does: the voltmeter sets g1's full scale only; an ammeter
// item sets aa1's full scale and steps, a power item Pativa's, each followed by relogios.
void ApplyFullScaleChoice(TMeterScales &scales, const TFullScaleChoice &choice);

// Returns the item of `group` whose full scale is `fullScale`, std::nullopt when there is none.
std::optional<TFullScaleChoice> FindFullScaleChoice(TMeterGroup group, int fullScale);

// Returns the item named `item` ("N300V1"...), std::nullopt when there is none.
std::optional<TFullScaleChoice> FindFullScaleItem(std::string_view item);

} // namespace panel
