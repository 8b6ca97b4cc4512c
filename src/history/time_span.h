// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spans the history window offers, as half-open ranges of Unix ms.

#include <cstdint>

namespace history {

struct TTimeSpan {
  std::int64_t FromMs = 0;
  std::int64_t ToMs = 0; // not included
  std::int64_t Length() const { return ToMs - FromMs; }
  bool operator==(const TTimeSpan &) const = default;
};

enum class TSpanKind : std::uint8_t {
  skLastHour,   // "Última hora": the hour up to now
  skToday,      // "Hoje": the local day, 23, 24 or 25 hours
  skSevenDays,  // "7 dias" up to now
  skThirtyDays, // "30 dias" up to now
};

inline constexpr std::int64_t kHourMs = 3600 * 1000;
inline constexpr std::int64_t kDayMs = 24 * kHourMs;

// Returns the span of `kind` at Unix time `nowMs`; the spans that end now include now.
TTimeSpan SpanFor(TSpanKind kind, std::int64_t nowMs);

// The same width centred on `timeMs` (a click on an event).
TTimeSpan CentredOn(const TTimeSpan &span, std::int64_t timeMs);

} // namespace history
