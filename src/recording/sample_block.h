// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block of one unit's samples within one minute, as a row of the samples table keeps them:
// each sample is the change from the one before it (time, then every channel), as zigzag
// varints. A running set's readings barely move from one second to the next, so most values
// take one byte, and a day of samples is 1440 rows instead of 86400.
//
//   TSampleBlock block;
//   if (!block.Takes(sample)) { /* write it, start another */ }
//   block.Append(sample);
//   DecodeSampleBlock(unit, block.T0(), block.Count(), kChannelCount, block.Bytes(), out);

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "recording/sample.h"

namespace recording {

class TSampleBlock {
public:
  // Enough for a unit polled several times a second; a faster one starts a second block in the
  // same minute rather than rewriting an ever longer row.
  static constexpr std::int64_t kMaxSamples = 240;

  // Returns whether `sample` belongs at the end of this block: the block is empty, or the
  // sample is later than the last one, in the same minute, and there is room.
  bool Takes(const TSample &sample) const;
  void Append(const TSample &sample);

  bool Empty() const { return count_ == 0; }
  std::int64_t T0() const { return t0_; }
  std::int64_t T1() const { return t1_; }
  std::int64_t Count() const { return count_; }
  const std::string &Bytes() const { return bytes_; }

  std::int64_t Id = 0; // its row in the file; 0 until written
  bool Dirty = false;  // samples appended since it was last written

private:
  std::int64_t t0_ = 0, t1_ = 0, count_ = 0;
  std::array<std::int64_t, kChannelCount> last_{};
  std::string bytes_;
};

// Appends the samples of one stored block to `out` (`channels`: how many channels the writer
// knew; the ones this program has beyond them read as 0, the ones it lacks are skipped).
// Returns false when the bytes end early or run on: the samples decoded whole are kept.
bool DecodeSampleBlock(std::uint8_t unit, std::int64_t t0, std::int64_t count,
                       std::int64_t channels, std::span<const std::uint8_t> bytes,
                       std::vector<TSample> &out);

} // namespace recording
