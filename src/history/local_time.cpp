// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/local_time.h"

#include <cstdio>
#include <ctime>

namespace history {

namespace {

// Converts between Unix milliseconds and local calendar time through the C library. LocalTm splits
// a time into fields, callers change or print them, and FromLocal turns them back. Division rounds
// down, so -1 ms falls in second -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::tm LocalTm(std::int64_t ms) {
  const std::time_t t = static_cast<std::time_t>(FloorDiv(ms, 1000));
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::int64_t FromLocal(std::tm tm) {
  // Makes mktime work out daylight saving itself; the flag copied from another hour of the day may
  // be wrong at midnight.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

} // namespace

int UtcOffsetSeconds(std::int64_t ms) {
  return static_cast<int>(LocalTm(ms).tm_gmtoff);
}

std::int64_t LocalDayStart(std::int64_t ms) {
  std::tm tm = LocalTm(ms);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  return FromLocal(tm);
}

std::int64_t NextLocalDayStart(std::int64_t ms) {
  std::tm tm = LocalTm(ms);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  ++tm.tm_mday; // mktime carries into the month and year
  return FromLocal(tm);
}

std::string IsoLocalTime(std::int64_t ms) {
  const std::tm tm = LocalTm(ms);
  const long offset = tm.tm_gmtoff;
  const long absOffset = offset < 0 ? -offset : offset;
  // Stays within 0 to 999 before 1970 too: -250 gives 750.
  const int millis = static_cast<int>(ms - FloorDiv(ms, 1000) * 1000);
  char fraction[8] = "";
  if (millis != 0)
    std::snprintf(fraction, sizeof fraction, ".%03d", millis);
  char text[96];
  // The sign is printed apart from the absolute offset: -12600 s becomes "-03:30".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s%c%02ld:%02ld",
                tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                fraction, offset < 0 ? '-' : '+', absOffset / 3600, absOffset / 60 % 60);
  return text;
}

std::int64_t LocalTimeMs(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return FromLocal(tm);
}

} // namespace history
