// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/mqtt/state_throttle.h"

namespace fleet {

// Compares each offered document with the last accepted one; a refused offer leaves Last and
// LastTime alone, so a change refused after 400 ms passes when offered again at 1000 ms.
bool TStateThrottle::Offer(const std::string &values, Clock::time_point now) {
  const auto since = now - LastTime;
  const bool due = !Published || (values != Last && since >= kMinGap) || since >= kMaxGap;
  if (!due)
    return false;
  Published = true;
  Last = values;
  LastTime = now;
  return true;
}

} // namespace fleet
