// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace panel {

// The dot columns of one LCD line: one byte per column, bit 0 the top row. Character position p
// (from 1) fills columns 6p-5 to 6p-1 with its glyph and leaves column 6p zero as the gap.
class TLcdColumnBuffer {
public:
  static constexpr int kColumns = 200; // 33 whole characters and two columns of a 34th
  static constexpr int kColumnsPerCell = 6;

  // Clears every column, then writes the glyphs of the text from position 1 on. Columns beyond
  // the 200th are dropped, so a text longer than 33 characters shows only what fits.
  void rebuild(std::string_view text);

  // Returns the byte of dot column i (1 to 200); any other column reads as 0 (all rows unlit).
  std::uint8_t column(int i) const;

  // Returns whether row k (0 to 7) of dot column i is lit; false outside the buffer.
  bool isLit(int i, int k) const;

private:
  std::array<std::uint8_t, kColumns> columns_{};
};

} // namespace panel
