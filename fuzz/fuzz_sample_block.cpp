// SPDX-License-Identifier: GPL-3.0-or-later
// A stored block of samples from arbitrary bytes (a damaged file): the decoder never reads past
// them, and what it gives back, written as a block again, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "recording/sample_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace recording;
  if (size < 2)
    return 0;
  // The first two bytes play the row's sample count and channel count.
  const std::int64_t count = data[0];
  const std::int64_t channels = data[1] % 40;
  std::vector<TSample> decoded;
  DecodeSampleBlock(3, 1700000000000, count, channels, {data + 2, size - 2}, decoded);
  if (decoded.size() > static_cast<std::size_t>(count))
    std::abort();
  TSampleBlock block;
  std::vector<TSample> kept;
  for (const TSample &s : decoded)
    // Times past a few million years have no minute to fall in (it would overflow).
    if (s.TimeMs > -(1LL << 62) && s.TimeMs < (1LL << 62) && block.Takes(s)) {
      block.Append(s);
      kept.push_back(s);
    }
  std::vector<TSample> again;
  const auto *bytes = reinterpret_cast<const std::uint8_t *>(block.Bytes().data());
  if (!DecodeSampleBlock(3, block.T0(), block.Count(), kChannelCount,
                         std::span<const std::uint8_t>(bytes, block.Bytes().size()), again) ||
      again != kept)
    std::abort();
  return 0;
}
