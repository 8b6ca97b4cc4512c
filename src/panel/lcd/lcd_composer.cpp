// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_composer.h"

#include "panel/lcd/measurement_pages.h"
#include "panel/lcd/status_screen.h"

namespace panel {

TLcdComposer::TLcdComposer(const TRegionalSettings &regional, std::string webAddress)
    : regional_(regional), webAddress_(std::move(webAddress)) {}

TLcdComposition TLcdComposer::display(bool online, std::uint8_t &page, bool &clearLcd,
                                      TControllerState &state) {
  TLcdComposition out;
  // The code taken at the previous composition: the indicator trails the alarm by one refresh
  // except on page 1, which switches it on below.
  out.AlarmIndicator = state.AlarmCode != 0;

  if (clearLcd) {
    out.Line1 = std::string(20, ' ');
    out.Line2 = std::string(20, ' ');
    clearLcd = false;
  }
  if (!online) {
    return out;
  }

  hadAlarm_ = state.AlarmCode != 0;
  RefreshAlarmCode(state);
  // Only the edge from no alarm to an alarm brings page 1; a lasting alarm lets the operator page.
  if (state.AlarmCode != 0 && !hadAlarm_) {
    page = kFirstPage;
  }

  if (state.Mode == TOperatingMode::omNone) {
    if (noReplyCount_ >= kNoReplyThreshold) {
      out.Line1 = "       Grupo        ";
      out.Line2 = "    Nao Responde    ";
    } else {
      ++noReplyCount_;
    }
    return out;
  }
  noReplyCount_ = 0;
  out.Line2PixelOn = clAqua;

  TLcdLines lines;
  if (page == kFirstPage) {
    const TStatusScreen screen =
        ComposeStatusScreen(state, regional_.FormatLongTime(regional_.CurrentTime()));
    if (screen.ShowsAlarm) {
      out.AlarmIndicator = true;
      out.Line2PixelOn = clYellow;
    }
    lines = screen.Lines;
  } else {
    lines = ComposeMeasurementPage(page, state, regional_.DecimalSeparator(), webAddress_);
  }
  if (lines.Line1) {
    out.Line1 = std::move(lines.Line1);
  }
  if (lines.Line2) {
    out.Line2 = std::move(lines.Line2);
  }
  return out;
}

} // namespace panel
