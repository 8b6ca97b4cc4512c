// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/time_span.h"

#include "history/local_time.h"

namespace history {

// Computes half-open ranges that end just after now or cover the local day, and recentres a range
// on a given moment.
TTimeSpan SpanFor(TSpanKind kind, std::int64_t nowMs) {
  const std::int64_t end = nowMs + 1;
  switch (kind) {
  case TSpanKind::skLastHour:
    return {end - kHourMs, end};
  case TSpanKind::skToday:
    return {LocalDayStart(nowMs), NextLocalDayStart(nowMs)};
  case TSpanKind::skSevenDays:
    return {end - 7 * kDayMs, end};
  case TSpanKind::skThirtyDays:
    return {end - 30 * kDayMs, end};
  }
  return {end - kHourMs, end};
}

TTimeSpan CentredOn(const TTimeSpan &span, std::int64_t timeMs) {
  const std::int64_t half = span.Length() / 2;
  // Adding the full length keeps odd widths: 5 ms centred on 100 gives 98 to 103.
  return {timeMs - half, timeMs - half + span.Length()};
}

} // namespace history
