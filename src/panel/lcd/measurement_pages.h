// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "controller/controller_state.h"
#include "panel/lcd/lcd_lines.h"

namespace panel {

inline constexpr std::uint8_t kFirstPage = 1;
inline constexpr std::uint8_t kLastPage = 23;

// Composes one of pages 2 to 23 (measurements, counters, maintenance, version, serial number)
// from the register image and the decoded maintenance date, as the controller's firmware lays
// them out. `separator` is the regional decimal separator; `webAddress` goes to page 22.
// Returns both lines for pages 2 to 23 and no line for any other page. Raises nothing.
TLcdLines ComposeMeasurementPage(std::uint8_t page, const TControllerState &state, char separator,
                                 std::string_view webAddress);

} // namespace panel
