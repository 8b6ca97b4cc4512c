// SPDX-License-Identifier: GPL-3.0-or-later
// What an operator types into a numeric parameter, read the same way wherever it is typed (the
// parameter page's editors, the text of a parameter-set file). A decimal takes either a comma
// or a point as its decimal mark, whatever the regional settings say, so "2.5" is never read
// as 25; a whole number takes no separator at all, so "13.800" is neither 13 nor 13800. What
// is not a number is refused, never taken as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"

namespace panel {

enum class TTypedFault : std::uint8_t {
  tfNone,       // a number within the editor's range
  tfEmpty,      // nothing but blanks
  tfNotANumber, // letters, two separators, a lone sign or separator...
  tfNotWhole,   // a separator in a whole-number field
  tfOutOfRange, // a number outside the editor's range
};

struct TTypedNumber {
  TTypedFault Fault = TTypedFault::tfNone;
  double Value = 0.0; // the number read (also when out of range); 0 for the other faults
  bool Accepted() const { return Fault == TTypedFault::tfNone; }
};

// Reads `text` for the editor of `reg` (an integer or hundredths register): blanks around an
// optional sign and decimal digits, with one comma or point for the hundredths registers.
// Throws std::invalid_argument for a register of another encoding, std::out_of_range outside
// 401..447.
TTypedNumber ReadTypedNumber(std::uint16_t reg, std::string_view text);

// The field's name as the operator sees it: its caption, after its group's title when the
// page shows it in one ("Entrada auxiliar 1: Tempo de atraso", "Tempo de espera").
z48::TText ParamFieldText(std::uint16_t reg);
// The same in Portuguese, as files and logs keep it.
std::string ParamFieldName(std::uint16_t reg);

// Why `text` was refused, as a sentence naming the field: "O campo “Tempo de espera” diz
// “13.800”, que não é um número inteiro (sem ponto nem vírgula)." `field` is the name shown
// in the quotes (a text to translate, or a name that is not, such as a file's field);
// `note`, when not empty, follows it in brackets. `decimalSeparator` writes the range of the
// decimal editors ("de 0 a 655,35"). Empty for an accepted number.
z48::TText TypedNumberRefusal(std::uint16_t reg, std::string_view text, const TTypedNumber &read,
                              const z48::TText &field, const z48::TText &note,
                              char decimalSeparator);
z48::TText TypedNumberRefusal(std::uint16_t reg, std::string_view text, const TTypedNumber &read,
                              std::string_view field, const z48::TText &note,
                              char decimalSeparator);

// The page's answer to "Ok" while `text` in the editor of `reg` is refused: the refusal,
// naming the field, followed by "Nada foi gravado.".
z48::TText PageWriteRefusal(std::uint16_t reg, std::string_view text, char decimalSeparator);

} // namespace panel
