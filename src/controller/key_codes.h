// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Codes of the controller keys written to the key register; the controller acts on each as on
// a press of the same key of its own keypad. Codes 6 and 7 are never sent.

#include <cstdint>

namespace panel {

inline constexpr std::uint16_t kKeyRegister = 30008;

enum class TKeyCode : std::uint8_t {
  kcParada = 0,  // key `pt`
  kcPartida = 1, // key `pr`
  kcGrupo = 2,   // key `lr`, "Grupo I/0"
  kcRede = 3,    // key `dsl`, "Rede I/0"
  kcConfig = 4,  // key `lg`
  kcRearme = 5,  // key `rst`
  kcDesce = 8,   // down arrow
  kcSobe = 9,    // up arrow
};

// First and last LCD page; the page keys wrap between them.
inline constexpr std::uint8_t kFirstPage = 1;
inline constexpr std::uint8_t kLastPage = 23;

} // namespace panel
