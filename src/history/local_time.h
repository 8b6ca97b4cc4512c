// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Wall-clock time in the computer's zone (TZ, as the C library reads it). A local day is not
// always 24 hours: where the clocks change it has 23 or 25, so days are found with mktime, never
// by adding 86400 s.

#include <cstdint>
#include <string>

namespace history {

// The zone's offset from UTC at Unix time `ms`, in seconds (3600 for WEST).
int UtcOffsetSeconds(std::int64_t ms);
// The start of the local day that holds `ms`, and of the day after it.
std::int64_t LocalDayStart(std::int64_t ms);
std::int64_t NextLocalDayStart(std::int64_t ms);
// ISO 8601 with the offset in force: "2026-10-25T01:30:00+01:00"; milliseconds only when not
// zero ("...T01:30:00.250+01:00").
std::string IsoLocalTime(std::int64_t ms);
// Unix ms of a local date and time; an hour the clocks skip reads as the hour after, an hour
// they repeat as its first occurrence.
std::int64_t LocalTimeMs(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0);

} // namespace history
