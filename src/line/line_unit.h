// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The units on the line and how often the service polls them.

#include <chrono>
#include <cstdint>
#include <string>

namespace line {

using TClock = std::chrono::steady_clock;
using TWallClock = std::chrono::system_clock;

// One controller on the line. The address is its identity everywhere (health, events, recording).
struct TUnit {
  std::string Name;
  std::uint8_t Address = 1; // 1..247, unique on the line
  bool Enabled = true;      // a disabled unit is never polled; requests for it are still served
};

struct TPollSchedule {
  // The unit watched closely (the panel's selected one), polled every ChosenInterval; 0: none.
  std::uint8_t ChosenAddress = 0;
  std::chrono::milliseconds ChosenInterval{1000};
  // Every other enabled unit, in turn; 0 polls them back to back.
  std::chrono::milliseconds OthersInterval{5000};
};

} // namespace line
