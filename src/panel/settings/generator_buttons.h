// SPDX-License-Identifier: GPL-3.0-or-later
// The OK step of the generator list dialog as a pure function: which generator buttons
// (gg1..gg5) the main window shows, where, and with which caption.
#pragma once

#include <array>
#include <string>

#include "panel/settings/generator_list.h"

namespace panel {

inline constexpr int kGeneratorButtonWidth = 150;
inline constexpr int kGeneratorButtonFirstLeft = 10;
inline constexpr int kGeneratorButtonPitch = 153;

struct TGeneratorButton {
  bool Visible = false;
  int Left = 0;        // within the panel holding the buttons; meaningful when Visible
  std::string Caption; // both the "off" and the "on" caption; meaningful when Visible
  bool operator==(const TGeneratorButton &) const = default;
};

// Returns the five buttons after the OK step: the enabled rows' buttons packed to the left in
// row order at 10, 163, 316, 469 and 622 pixels, captioned with the row's name as typed (not
// trimmed); the others hidden. The selected button and the client's address are not part of
// this step and stay as they are.
std::array<TGeneratorButton, kGeneratorCount> LayoutGeneratorButtons(const TGeneratorList &list);

} // namespace panel
