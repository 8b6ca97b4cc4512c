// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_dot_role.h"

namespace panel {

// Decides what a dot or pixel of the LCD line shows and in which colour. pixelRole turns a pixel
// into a dot column and row for dotRole, which reads the column buffer; colourOf then maps the
// role to one of the model's colours.
TDotRole dotRole(const TLcdLineModel &lcd, int i, int k, bool enabled, bool visible) {
  if (!visible) {
    return TDotRole::drButtonFace;
  }
  if (!enabled || i < 1 || i > TLcdColumnBuffer::kColumnsPerCell * lcd.Cols() || k < 0 || k > 7) {
    return TDotRole::drBackground;
  }
  if (i % TLcdColumnBuffer::kColumnsPerCell == 0) {
    return TDotRole::drGap;
  }
  return lcd.columns().isLit(i, k) ? TDotRole::drLit : TDotRole::drUnlit;
}

TDotRole pixelRole(const TLcdLineModel &lcd, int x, int y, bool enabled, bool visible) {
  if (!visible) {
    return TDotRole::drButtonFace;
  }
  const int pitch = lcd.TamDOT() + 1;
  // Dot i starts at x = i * pitch + 1 and covers TamDOT pixels; the pixel after it is spacing.
  if (x < 1 || y < 1 || (x - 1) % pitch >= lcd.TamDOT() || (y - 1) % pitch >= lcd.TamDOT()) {
    return TDotRole::drBackground;
  }
  // With TamDOT 2 the pitch is 3: x = 4 and 5 give column 1, x = 6 is spacing, and x = 1 and 2
  // give column 0, which dotRole turns into background.
  return dotRole(lcd, (x - 1) / pitch, (y - 1) / pitch, enabled, visible);
}

std::optional<TColor> colourOf(const TLcdLineModel &lcd, TDotRole role) {
  switch (role) {
  case TDotRole::drLit:
    return lcd.PixelOn();
  case TDotRole::drUnlit:
    return lcd.PixelOff();
  case TDotRole::drGap:
  case TDotRole::drBackground:
    return lcd.BackGround();
  case TDotRole::drButtonFace:
    break;
  }
  return std::nullopt;
}

} // namespace panel
