// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_geometry.h"

namespace panel {

// Lays dots out at a pitch of tamDot + 1 pixels; six cells of 1-pixel dots take 75 by 17.
TLcdSize lcdSize(int cols, int tamDot) {
  return {(6 * cols + 1) * (tamDot + 1) + 1, 8 * (tamDot + 1) + 1};
}

TDotRect dotRect(int i, int k, int tamDot) {
  return {i * (tamDot + 1) + 1, k * (tamDot + 1) + 1, tamDot};
}

} // namespace panel
