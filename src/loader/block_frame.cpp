// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/block_frame.h"

namespace loader {

// Sums count and data, keeping the low byte: {0xFF, 0x02} gives 259, so 3.
uint8_t BlockChecksum(std::span<const uint8_t> data) {
  unsigned sum = static_cast<unsigned>(data.size());
  for (uint8_t b : data)
    sum += b;
  return static_cast<uint8_t>(sum & 0xFFu);
}

} // namespace loader
