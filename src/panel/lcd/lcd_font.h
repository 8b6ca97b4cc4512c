// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace panel {

// One character cell of the LCD font: five column bytes, left to right; bit 0 is the top row and
// bit 7 the eighth row (used by the parentheses and the descender of code 125).
using TGlyph = std::array<std::uint8_t, 5>;

inline constexpr unsigned char kFirstGlyphCode = 32;
inline constexpr unsigned char kLastGlyphCode = 126;
inline constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;
inline constexpr int kGlyphRows = 8;

// Returns true when the font holds a glyph for the character code (32 to 126).
constexpr bool hasGlyph(unsigned char code) {
  return code >= kFirstGlyphCode && code <= kLastGlyphCode;
}

// Returns the glyph of a character code. Codes outside 32 to 126 have no glyph and come out as a
// blank cell, so stray bytes can never index outside the table.
const TGlyph &lcdGlyph(unsigned char code);

} // namespace panel
