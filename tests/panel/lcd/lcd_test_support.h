// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "controller/controller_state.h"
#include "controller/live_block.h"
#include "controller/live_registers.h"
#include "panel/lcd/regional_settings.h"

namespace panel::testing {

using TRegSettings = std::initializer_list<std::pair<unsigned, std::uint16_t>>;

// A live block from register 1 with the given registers set, decoded as a poll reply would be.
inline void Deliver(TControllerState &state, TRegSettings regs) {
  std::array<std::uint16_t, kLiveRegCount> block{};
  for (const auto &[reg, value] : regs) {
    block.at(reg - 1) = value;
  }
  DecodeLiveBlock(state, 1, block);
}

inline TControllerState StateWith(TRegSettings regs) {
  TControllerState state;
  Deliver(state, regs);
  return state;
}

// Portuguese (Brazil) rules with a clock stopped at 09:05:07.
inline TDefaultRegionalSettings BrazilAt090507() {
  return TDefaultRegionalSettings([] { return TTimeOfDay{9, 5, 7}; });
}

// Settings of another region, to show which texts follow the separator and which do not.
class TPointRegion : public TRegionalSettings {
public:
  char DecimalSeparator() const override { return '.'; }
  std::string FormatLongTime(const TTimeOfDay &) const override { return "9:05:07 AM"; }
  TTimeOfDay CurrentTime() const override { return {9, 5, 7}; }
};

} // namespace panel::testing
