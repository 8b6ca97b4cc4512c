// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_banners.h"

namespace panel {

// Pads a web address for the second LCD line, with fixed margins or centred.
std::string StartupBannerLine2(std::string_view webAddress) {
  return "   " + std::string(webAddress) + " ";
}

std::string OfflineBannerLine2(std::string_view webAddress) {
  constexpr std::size_t kWidth = 20;
  if (webAddress.size() >= kWidth) {
    return std::string(webAddress);
  }
  // The return above keeps this unsigned subtraction from wrapping; 15 characters leave 5, split 2
  // left and 3 right.
  const std::size_t spare = kWidth - webAddress.size();
  return std::string(spare / 2, ' ') + std::string(webAddress) +
         std::string(spare - spare / 2, ' ');
}

} // namespace panel
