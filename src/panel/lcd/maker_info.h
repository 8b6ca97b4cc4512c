// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace panel {

// The maker's addresses shown by the LCD banners, LCD page 22 and the about box. Reserved example
// domains until the real ones are known; one place to change them.
// The web address must stay at most 17 characters so "   " plus it fits the 20 LCD cells.
inline constexpr std::string_view kMakerWebAddress = "www.example.com";
inline constexpr std::string_view kSupportMailAddress = "suporte@example.com";

} // namespace panel
