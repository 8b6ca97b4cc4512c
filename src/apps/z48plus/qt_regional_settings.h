// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's regional settings for the LCD: the decimal separator and the long time format
// of the system locale.

#include "panel/lcd/regional_settings.h"

#include <QLocale>

namespace z48plus {

class TQtRegionalSettings : public panel::TRegionalSettings {
public:
  // The locale's decimal point when it is one printable ASCII character, else a comma (the LCD
  // has a glyph for ASCII only).
  char DecimalSeparator() const override;
  // The system locale's long time text (see LongTimeText).
  std::string FormatLongTime(const panel::TTimeOfDay &time) const override;
  panel::TTimeOfDay CurrentTime() const override { return panel::SystemLocalTime(); }
};

// Returns `time` in the long time format of `locale` without the time zone. A text that would
// not fit the eight cells the LCD keeps for the clock, or holds characters the LCD has no glyph
// for, falls back to HH:MM:SS; a shorter text ("9:05:07") is kept as the locale writes it.
std::string LongTimeText(const QLocale &locale, const panel::TTimeOfDay &time);

} // namespace z48plus
