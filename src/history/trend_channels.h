// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorded channels an operator can plot and export, with their captions and units.

#include <cstdint>
#include <span>
#include <string>

#include "recording/sample.h"

namespace history {

// The context of the history's texts in the translation catalogs: channel captions, event kinds
// and groups.
inline constexpr const char *kHistoryTextContext = "history";

struct TTrendChannel {
  recording::TChannel Channel;
  const char *Caption; // Portuguese source, translated in the context "history"; the CSV header
                       // keeps it
  const char *Unit;    // axis grouping key; empty for the power factor
  int Decimals;        // of the register's scale: value = raw / 10^Decimals
};

inline constexpr std::size_t kTrendCount = 24;

// Returns the table in the order the window lists the channels.
std::span<const TTrendChannel, kTrendCount> TrendChannels();

// The raw register value as the quantity, exactly ("-0.05" for -5 at two decimals), with '.' as
// the decimal point, as files are read by programs.
std::string FormatScaled(std::int64_t raw, int decimals);

// raw / 10^decimals as a double for plotting.
double Scaled(double raw, int decimals);

} // namespace history
