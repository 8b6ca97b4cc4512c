// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's run state, read and written on the main thread only.

#include <cstdint>

#include "controller/key_codes.h"

namespace panel {

struct TRunState {
  bool Online = false;            // the connection is open: gates polls, keys and page keys
  std::uint8_t Page = kFirstPage; // LCD page 1..23 the composer shows
  bool ClearLcd = false;          // blank both LCD lines at the next composition
};

} // namespace panel
