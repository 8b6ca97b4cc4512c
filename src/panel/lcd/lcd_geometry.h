// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace panel {

struct TLcdSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TLcdSize &, const TLcdSize &) = default;
};

struct TDotRect {
  int Left = 0;
  int Top = 0;
  int Side = 0; // the dot is a Side by Side square
  friend bool operator==(const TDotRect &, const TDotRect &) = default;
};

// Returns the size the LCD line sizes itself to: width (6 * cols + 1) * (tamDot + 1) + 1 and
// height 8 * (tamDot + 1) + 1 pixels (20 cells of 2-pixel dots: 364 by 25).
TLcdSize lcdSize(int cols, int tamDot);

// Returns the square of dot column i (from 1) and row k (0 to 7): left edge i * (T + 1) + 1, top
// edge k * (T + 1) + 1, side T, with T = tamDot. Dots are T + 1 apart with one background pixel
// between them.
TDotRect dotRect(int i, int k, int tamDot);

} // namespace panel
