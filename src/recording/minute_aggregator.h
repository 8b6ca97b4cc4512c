// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Min, mean and max of each aggregated channel over one minute of one unit's samples.

#include <array>
#include <cstdint>
#include <limits>

#include "recording/records.h"
#include "recording/sample.h"

namespace recording {

inline constexpr std::int64_t kMinuteMs = 60000;

class TMinuteAggregator {
public:
  // Returns true when `sample` starts another minute than the one gathered so far (the caller
  // takes Result() first, then Add starts afresh with it).
  bool StartsNewMinute(const TSample &sample) const {
    return count_ > 0 && MinuteOf(sample.TimeMs) != minute_;
  }
  // Adds `sample`; one of another minute first drops what was gathered.
  void Add(const TSample &sample);
  bool Empty() const { return count_ == 0; }
  TAggregate Result(std::uint8_t unit) const;
  static std::int64_t MinuteOf(std::int64_t timeMs);

private:
  std::int64_t minute_ = std::numeric_limits<std::int64_t>::min();
  std::int64_t count_ = 0;
  std::array<std::int64_t, kChannelCount> min_{}, max_{};
  std::array<double, kChannelCount> sum_{};
};

} // namespace recording
