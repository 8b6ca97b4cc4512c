// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "controller/controller_state.h"
#include "panel/lcd/lcd_lines.h"

namespace panel {

struct TStatusScreen {
  TLcdLines Lines;
  // The alarm rule applied: the alarm indicator goes on and line 2's lit dots turn yellow.
  bool ShowsAlarm = false;
};

// Composes page 1 from a state whose AlarmCode is already this composition's. Line 1 is the
// mode word and `timeText`; line 2 the first that applies of: the alarm text (left unchanged for
// codes above 10), stopping, starting, the cool-down count, mains on load, generator on load,
// twenty spaces. Mode omNone never reaches this page (the no-reply screen takes over first)
// and yields a blank mode word.
TStatusScreen ComposeStatusScreen(const TControllerState &state, std::string_view timeText);

} // namespace panel
