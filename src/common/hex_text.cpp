// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hex_text.h"

namespace common {

std::string HexText(std::span<const std::uint8_t> bytes, THexCase letters) {
  const char *digits = letters == THexCase::hcUpper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // Two digits and a space per byte; the first byte has no space, so one character is spare.
  text.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) {
    if (!text.empty())
      text += ' ';
    // High half first: 0x3D gives "3", then "D".
    text += digits[b >> 4];
    text += digits[b & 0x0F];
  }
  return text;
}

} // namespace common
