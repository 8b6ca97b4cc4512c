// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace panel {

// New texts for the two LCD lines; a line without a value keeps what it shows.
struct TLcdLines {
  std::optional<std::string> Line1;
  std::optional<std::string> Line2;
};

} // namespace panel
