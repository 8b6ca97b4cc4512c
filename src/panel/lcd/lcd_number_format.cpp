// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_number_format.h"

namespace panel {
namespace {

// Turns integers into LCD number texts without floating point. OneDecimal and TwoDecimals hand a
// scaled value to Fixed, which splits it into sign, whole part and fraction.
std::string Fixed(std::int64_t scaled, int decimals, char separator) {
  // Negated as unsigned, since negating the lowest int64 value as signed would overflow.
  const std::uint64_t magnitude =
      scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  const std::uint64_t unit = decimals == 1 ? 10 : 100;
  std::string fraction = std::to_string(magnitude % unit);
  // 1205 hundredths leave 5, padded to 05 for 12.05.
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  // The sign comes from the scaled value, so -5 tenths keeps it although its whole part is 0.
  return (scaled < 0 ? "-" : "") + std::to_string(magnitude / unit) + separator + fraction;
}

} // namespace

std::string OneDecimal(std::int64_t tenths, char separator) {
  return Fixed(tenths, 1, separator);
}

std::string TwoDecimals(std::int64_t hundredths, char separator) {
  return Fixed(hundredths, 2, separator);
}

std::string RightAligned(std::string_view text, std::size_t width) {
  if (text.size() >= width) {
    return std::string(text.substr(text.size() - width));
  }
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string FiveDigits(std::uint64_t value) {
  const std::string padded = "0000" + std::to_string(value);
  // 42 becomes 000042 and is cut to 00042; 123456 loses its leading digit.
  return padded.substr(padded.size() - 5);
}

std::string TwoDigits(unsigned value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace panel
