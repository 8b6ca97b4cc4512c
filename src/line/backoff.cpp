// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/backoff.h"

#include <algorithm>

namespace line {

std::chrono::milliseconds TBackoff::Failure() {
  if (failures_ < 32)
    ++failures_;
  return Current();
}

std::chrono::milliseconds TBackoff::Current() const {
  if (failures_ == 0)
    return std::chrono::milliseconds(0);
  // 5, 10, 20, 40, 60, 60 ... s; the shift stops before it could overflow.
  const std::uint32_t shift = std::min<std::uint32_t>(failures_ - 1, 8);
  return std::min(kFirst * (1u << shift), kLongest);
}

} // namespace line
