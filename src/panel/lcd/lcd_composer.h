// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controller/controller_state.h"
#include "panel/lcd/lcd_colour.h"
#include "panel/lcd/maker_info.h"
#include "panel/lcd/regional_settings.h"

namespace panel {

// What one composition asks of the window.
struct TLcdComposition {
  std::optional<std::string> Line1;   // new Line1Txt of the upper view; none: keep
  std::optional<std::string> Line2;   // new Line1Txt of the lower view; none: keep
  std::optional<TColor> Line2PixelOn; // new PixelOn of the lower view; none: keep
  bool AlarmIndicator = false;        // checked state of the alarm indicator
};

// Builds the two LCD lines from the controller state the way the controller's firmware pages
// them, once per poll tick and on every page key. Keeps the alarm edge (HadAlarm) and the count
// of compositions without an operating mode.
class TLcdComposer {
public:
  static constexpr std::uint8_t kNoReplyThreshold = 2; // shown at the third mode-less composition

  // `regional` must outlive the composer.
  explicit TLcdComposer(const TRegionalSettings &regional,
                        std::string webAddress = std::string(kMakerWebAddress));

  // One composition. Reads `page` and `clearLcd` and updates them as the run state: a pending
  // clear blanks both lines and is reset; a newly raised alarm sets `page` to 1. While on-line it
  // refreshes `state.AlarmCode` from register 59. Returns the new texts, colour and indicator.
  // Raises nothing.
  TLcdComposition display(bool online, std::uint8_t &page, bool &clearLcd, TControllerState &state);

  // Returns whether AlarmCode was non-zero before its last refresh.
  bool HadAlarm() const { return hadAlarm_; }
  // Returns the consecutive on-line compositions that found no operating mode (stops at 2).
  std::uint8_t NoReplyCount() const { return noReplyCount_; }

private:
  const TRegionalSettings &regional_;
  std::string webAddress_;
  bool hadAlarm_ = false;
  std::uint8_t noReplyCount_ = 0;
};

} // namespace panel
