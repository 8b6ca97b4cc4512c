// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace panel {

// Colour values in the classic Windows layout the LCD settings are stored in: red in the low byte,
// then green, then blue. The widget converts them with the helpers below.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clAqua = 0xFFFF00;

// Unlit dots of the main window's two LCD lines: dark teal, red 0, green 64, blue 64 (4210688).
inline constexpr TColor kPanelPixelOff = 0x404000;

// Returns the red, green or blue component (0 to 255) of a colour.
constexpr std::uint8_t redOf(TColor c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t greenOf(TColor c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(TColor c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

// Returns the colour with the given components.
constexpr TColor rgbColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

} // namespace panel
