// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_line_model.h"

namespace panel {
namespace {

// Stores the LCD line's properties and tells the caller whether to repaint. Text and colours
// report a change only when the value differs, while the two size setters accept any value in
// range and keep the old one otherwise.
bool setColour(TColor &stored, TColor colour) {
  if (stored == colour) {
    return false;
  }
  stored = colour;
  return true;
}

} // namespace

bool TLcdLineModel::setLine1Txt(std::string_view text) {
  if (text == line1Txt_) {
    return false;
  }
  // The buffer must follow the text, because lit dots are read from it, not from the string.
  columns_.rebuild(text);
  line1Txt_ = text;
  return true;
}

bool TLcdLineModel::setCols(int cols) {
  if (cols < kMinCols || cols > kMaxCols) {
    return false;
  }
  cols_ = cols;
  return true;
}

bool TLcdLineModel::setTamDOT(int tamDot) {
  if (tamDot < kMinTamDot || tamDot > kMaxTamDot) {
    return false;
  }
  tamDot_ = tamDot;
  return true;
}

bool TLcdLineModel::setBackGround(TColor colour) {
  return setColour(backGround_, colour);
}
bool TLcdLineModel::setPixelOn(TColor colour) {
  return setColour(pixelOn_, colour);
}
bool TLcdLineModel::setPixelOff(TColor colour) {
  return setColour(pixelOff_, colour);
}

} // namespace panel
