// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/minute_aggregator.h"

#include <algorithm>

namespace recording {

// Keeps running min, max and sum for one minute at a time, which Result turns into an aggregate
// without ending the minute.
std::int64_t TMinuteAggregator::MinuteOf(std::int64_t timeMs) {
  // Floor, so times before 1970 fall into their own minute too.
  const std::int64_t q = timeMs / kMinuteMs;
  // Division truncates toward zero: -1 gives quotient 0 and remainder -1, hence -60000, while
  // 61000 gives 60000.
  return (timeMs % kMinuteMs < 0 ? q - 1 : q) * kMinuteMs;
}

void TMinuteAggregator::Add(const TSample &sample) {
  const std::int64_t minute = MinuteOf(sample.TimeMs);
  if (count_ > 0 && minute != minute_)
    *this = TMinuteAggregator{};
  minute_ = minute;
  for (std::size_t c = 0; c < kChannelCount; ++c) {
    const std::int64_t v = sample.Values[c];
    // The first sample sets both bounds; starting from the stored zeros would distort them.
    min_[c] = count_ == 0 ? v : std::min(min_[c], v);
    max_[c] = count_ == 0 ? v : std::max(max_[c], v);
    sum_[c] += static_cast<double>(v);
  }
  ++count_;
}

TAggregate TMinuteAggregator::Result(std::uint8_t unit) const {
  TAggregate a;
  a.MinuteMs = minute_;
  a.Unit = unit;
  a.Count = count_;
  // Avoids dividing by zero; the values keep their defaults.
  if (count_ == 0)
    return a;
  for (std::size_t c = 0; c < kChannelCount; ++c)
    if (Channels()[c].Aggregated)
      a.Values[c] = {static_cast<double>(min_[c]), sum_[c] / static_cast<double>(count_),
                     static_cast<double>(max_[c])};
  return a;
}

} // namespace recording
