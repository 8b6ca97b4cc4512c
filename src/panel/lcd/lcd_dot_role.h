// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "panel/lcd/lcd_colour.h"
#include "panel/lcd/lcd_line_model.h"

namespace panel {

// What a point of the LCD line shows. The widget paints each role in the colour colourOf gives.
enum class TDotRole {
  drLit,        // lit dot: PixelOn
  drUnlit,      // unlit dot: PixelOff
  drGap,        // every sixth dot column, between cells: BackGround
  drBackground, // margins, spacing between dots, and everything of a disabled control
  drButtonFace, // everything of an invisible control: the system's button-face colour
};

// Returns the role of dot column i (1 to 6 * Cols) and row k (0 to 7). A disabled control shows
// only its background, an invisible one only the button face (invisible wins). Positions outside
// the drawn dots are background.
TDotRole dotRole(const TLcdLineModel &lcd, int i, int k, bool enabled = true, bool visible = true);

// Returns the role of pixel (x, y) of the control, origin at its top left corner: the dot whose
// square covers it, or background for margins and the one-pixel spacing between dots.
TDotRole pixelRole(const TLcdLineModel &lcd, int x, int y, bool enabled = true,
                   bool visible = true);

// Returns the colour of a role from the control's properties; none for drButtonFace, which is the
// platform's colour.
std::optional<TColor> colourOf(const TLcdLineModel &lcd, TDotRole role);

} // namespace panel
