#pragma once
// The operator's regional settings for the LCD: the decimal separator and the long time format
// of the system locale.

#include "panel/lcd/regional_settings.h"

namespace z48plus {

class TQtRegionalSettings : public panel::TRegionalSettings {
public:
  // The locale's decimal point when it is one printable ASCII character, else a comma (the LCD
  // has a glyph for ASCII only).
  char DecimalSeparator() const override;
  // The locale's long time format without the time zone; a format that would not fit the
  // eight cells the LCD keeps for it falls back to HH:MM:SS.
  std::string FormatLongTime(const panel::TTimeOfDay &time) const override;
  panel::TTimeOfDay CurrentTime() const override { return panel::SystemLocalTime(); }
};

} // namespace z48plus
