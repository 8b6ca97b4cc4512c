// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "panel/lcd/lcd_colour.h"
#include "panel/lcd/lcd_column_buffer.h"
#include "panel/lcd/lcd_geometry.h"

namespace panel {

// Everything the dot-matrix LCD line control (TLCD) decides apart from painting: its six
// properties with their setter rules and the column buffer that follows the text. Each setter
// returns true when the control must repaint now, false when the call changed nothing visible.
class TLcdLineModel {
public:
  static constexpr int kDefaultCols = 6;
  static constexpr int kMinCols = 1;
  static constexpr int kMaxCols = 40;
  static constexpr int kDefaultTamDot = 1;
  static constexpr int kMinTamDot = 1;
  static constexpr int kMaxTamDot = 6;

  const std::string &Line1Txt() const { return line1Txt_; }
  // A different text rebuilds the column buffer and repaints; the same text again does nothing.
  bool setLine1Txt(std::string_view text);

  int Cols() const { return cols_; }
  // 1 to 40 is stored and repaints, also when unchanged; other values are ignored (false). The
  // column buffer is not rebuilt: it already covers every cell the text reaches.
  bool setCols(int cols);

  int TamDOT() const { return tamDot_; }
  // 1 to 6 is stored and repaints, also when unchanged; other values are ignored (false).
  bool setTamDOT(int tamDot);

  TColor BackGround() const { return backGround_; }
  TColor PixelOn() const { return pixelOn_; }
  TColor PixelOff() const { return pixelOff_; }
  // A different colour is stored and repaints; the same colour does nothing.
  bool setBackGround(TColor colour);
  bool setPixelOn(TColor colour);
  bool setPixelOff(TColor colour);

  const TLcdColumnBuffer &columns() const { return columns_; }

  // Returns the size the control gives itself for the current Cols and TamDOT.
  TLcdSize size() const { return lcdSize(cols_, tamDot_); }

private:
  std::string line1Txt_;
  int cols_ = kDefaultCols;
  int tamDot_ = kDefaultTamDot;
  TColor backGround_ = clBlack;
  TColor pixelOn_ = clYellow;
  TColor pixelOff_ = clOlive;
  TLcdColumnBuffer columns_;
};

} // namespace panel
