// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/alarm_texts.h"

#include <array>

namespace panel {

// Turns an alarm code into a view of a static, padded text, so the result stays valid as long as
// the program runs.
std::optional<std::string_view> AlarmText(std::uint8_t code) {
  static constexpr std::array<std::string_view, kLastNamedAlarm> kTexts = {
      "  Falha na Partida  ", " Baixa Pressao Oleo ", "  Alta Temperatura  ",
      " Sub Tensao Gerador ", "  Sobre-Frequencia  ", "Parada de Emergencia",
      "   Sub-Frequencia   ", "     Sobrecarga     ", "Baixo Nivel de Agua ",
      "Sobre Tensao Gerador",
  };
  // Code 0 has to leave here, or the index below would wrap; code 10 reads entry 9.
  if (code == 0 || code > kLastNamedAlarm) {
    return std::nullopt;
  }
  return kTexts[code - 1];
}

} // namespace panel
