// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ten keys under the LCD replica as the window lays them out: name, caption, hint, the code
// written to the controller (none for the two page keys) and the position on the monitoring
// panel. Every key is 60 by 26 pixels.

#include "common/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace panel {

inline constexpr int kKeyWidth = 60;
inline constexpr int kKeyHeight = 26;

struct TKeyInfo {
  std::string_view Name;
  // UTF-8; the arrows are the Symbol font's 0xAD and 0xAF. Captions and hints are the window's
  // texts, translated in the context "keypad" (the page keys' "<<" and ">>" are not).
  std::string_view Caption;
  std::string_view Hint;
  std::optional<std::uint8_t> Code; // none: a page key, nothing is sent
  int Left;
  int Top;
};

inline constexpr std::string_view kResetHint =
    Z48_NOOP("keypad", "Em caso de falhas, o primeiro click desativa o alame sonoro e o segundo "
                       "click cancela o aviso e rearma o comando");
inline constexpr std::string_view kModeHint =
    Z48_NOOP("keypad", "Altera modo de funcionamento do Grupo Gerador");

inline constexpr std::array<TKeyInfo, 10> kKeypadKeys{{
    {"pt", Z48_NOOP("keypad", "Parada"), Z48_NOOP("keypad", "Partida Manual do Gerador"), 0, 131,
     125},
    {"pr", Z48_NOOP("keypad", "Partida"), Z48_NOOP("keypad", "Parada Manual do Gerador"), 1, 199,
     125},
    {"lr", Z48_NOOP("keypad", "Grupo I/0"), Z48_NOOP("keypad", "Liga a chave de carga da rede"), 2,
     267, 125},
    {"dsl", Z48_NOOP("keypad", "Rede I/0"),
     Z48_NOOP("keypad", "Desliga a chave que estiver em carga"), 3, 335, 125},
    {"lg", Z48_NOOP("keypad", "Config"), Z48_NOOP("keypad", "Liga a chave de carga do gerador"), 4,
     403, 125},
    {"rst", Z48_NOOP("keypad", "Rearme"), kResetHint, 5, 471, 125},
    {"mais", "<<", kResetHint, std::nullopt, 539, 125},
    {"menos", ">>", kResetHint, std::nullopt, 607, 125},
    {"sobe", "\u2191", kModeHint, 9, 607, 55},
    {"desce", "\u2193", kModeHint, 8, 607, 91},
}};

} // namespace panel
