// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "panel/lcd/maker_info.h"

namespace panel {

// The texts the two LCD lines show when the composer is not driving them.

// Line 1 given to the upper view when the window is created, before the first connection.
inline constexpr std::string_view kStartupBannerLine1 = "     Z48 System";

// Returns line 2 at window creation: three spaces, the web address and one space.
std::string StartupBannerLine2(std::string_view webAddress = kMakerWebAddress);

// Line 1 written when the connection closes.
inline constexpr std::string_view kOfflineBannerLine1 = "     Z48 System     ";

// Returns line 2 written when the connection closes: the web address centred in twenty
// columns (an odd spare space goes to the right); an address of twenty or more is unchanged.
std::string OfflineBannerLine2(std::string_view webAddress = kMakerWebAddress);

} // namespace panel
