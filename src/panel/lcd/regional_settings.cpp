// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/regional_settings.h"

#include <cstdio>
#include <ctime>

namespace panel {

// Writes a time of day as text and reads the current one from the given clock or the system.
std::string TDefaultRegionalSettings::FormatLongTime(const TTimeOfDay &time) const {
  char text[16];
  // The remainders keep each field within two digits, so the text fits the buffer.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.Hour % 100, time.Minute % 100,
                time.Second % 100);
  return text;
}

TTimeOfDay TDefaultRegionalSettings::CurrentTime() const {
  // An empty std::function tests false, which selects the system clock.
  return clock_ ? clock_() : SystemLocalTime();
}

TTimeOfDay SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    // A failed conversion yields midnight, 00:00:00.
    return {};
  }
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace panel
