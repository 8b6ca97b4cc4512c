// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/hex_text.h"

namespace z48mb {

// Writes each byte as two hex digits, high nibble first, so 0x1F gives "1F"; the reserve covers
// every pair and its space.
std::string HexText(const std::vector<std::uint8_t> &bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) {
    if (!text.empty())
      text += ' ';
    text += digits[b >> 4];
    text += digits[b & 0x0F];
  }
  return text;
}

} // namespace z48mb
