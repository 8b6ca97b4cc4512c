// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sample_block.h"

#include <algorithm>

#include "recording/minute_aggregator.h"
#include "recording/varint.h"

namespace recording {

// An empty block takes any sample, as its times mean nothing yet. After that a repeated or earlier
// time is refused, so the times in a block strictly increase.
bool TSampleBlock::Takes(const TSample &sample) const {
  return count_ == 0 ||
         (sample.TimeMs > t1_ && count_ < kMaxSamples &&
          TMinuteAggregator::MinuteOf(sample.TimeMs) == TMinuteAggregator::MinuteOf(t0_));
}

// Differences are taken and added back modulo 2^64, so no pair of values can overflow.
void TSampleBlock::Append(const TSample &sample) {
  // Starting t1_ at the first time makes the first stored time difference 0; T0 carries the time
  // itself. last_ starts at 0, so first values are stored whole: 230 then 231 become 230 and +1.
  if (count_ == 0)
    t0_ = t1_ = sample.TimeMs;
  PutVarint(bytes_, Zigzag(static_cast<std::uint64_t>(sample.TimeMs - t1_)));
  for (std::size_t c = 0; c < kChannelCount; ++c) {
    PutVarint(bytes_, Zigzag(static_cast<std::uint64_t>(sample.Values[c]) -
                             static_cast<std::uint64_t>(last_[c])));
    last_[c] = sample.Values[c];
  }
  t1_ = sample.TimeMs;
  ++count_;
  Dirty = true;
}

bool DecodeSampleBlock(std::uint8_t unit, std::int64_t t0, std::int64_t count,
                       std::int64_t channels, std::span<const std::uint8_t> bytes,
                       std::vector<TSample> &out) {
  if (count < 0 || channels < 0)
    return false;
  const std::uint8_t *at = bytes.data();
  const std::uint8_t *const end = at + bytes.size();
  // Only channels known to both the writer and this program are kept.
  const std::size_t known =
      std::min<std::size_t>(static_cast<std::size_t>(channels), kChannelCount);
  // The sums are unsigned to wrap just as the differences in Append did.
  std::uint64_t time = static_cast<std::uint64_t>(t0);
  std::array<std::uint64_t, kChannelCount> last{};
  for (std::int64_t i = 0; i < count; ++i) {
    std::uint64_t z;
    if (!GetVarint(at, end, z))
      return false;
    time += Unzigzag(z);
    TSample &sample = out.emplace_back();
    sample.Unit = unit;
    sample.TimeMs = static_cast<std::int64_t>(time);
    for (std::size_t c = 0; c < known; ++c) {
      if (!GetVarint(at, end, z)) {
        // Removes the half-read sample; those before it stay in `out` even though the result is
        // false.
        out.pop_back();
        return false;
      }
      last[c] += Unzigzag(z);
      sample.Values[c] = static_cast<std::int64_t>(last[c]);
    }
    // Channels unknown here must still be read past, or the next sample's time would be taken from
    // the wrong bytes.
    for (std::int64_t c = static_cast<std::int64_t>(known); c < channels; ++c)
      if (!GetVarint(at, end, z)) {
        out.pop_back();
        return false;
      }
  }
  return at == end;
}

} // namespace recording
