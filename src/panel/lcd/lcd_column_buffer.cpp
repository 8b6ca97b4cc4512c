// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_column_buffer.h"

#include "panel/lcd/lcd_font.h"

namespace panel {

void TLcdColumnBuffer::rebuild(std::string_view text) {
  columns_.fill(0);
  int next = 0; // zero-based index of column 6p-5 for the current position
  for (char ch : text) {
    if (next >= kColumns) {
      break;
    }
    const TGlyph &glyph = lcdGlyph(static_cast<unsigned char>(ch));
    for (int c = 0; c < 5 && next + c < kColumns; ++c) {
      columns_[next + c] = glyph[c];
    }
    next += kColumnsPerCell; // the gap column stays zero from the fill
  }
}

std::uint8_t TLcdColumnBuffer::column(int i) const {
  if (i < 1 || i > kColumns) {
    return 0;
  }
  return columns_[i - 1];
}

bool TLcdColumnBuffer::isLit(int i, int k) const {
  if (k < 0 || k > 7) {
    return false;
  }
  return ((column(i) >> k) & 1U) != 0;
}

} // namespace panel
