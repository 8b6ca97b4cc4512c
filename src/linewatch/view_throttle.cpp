// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/view_throttle.h"

namespace linewatch {

// Changed hands out one due time, then nothing until the caller reports Updated; without that call
// no further update is scheduled.
std::optional<TViewThrottle::TClock::time_point> TViewThrottle::Changed(TClock::time_point now) {
  if (pending_)
    return std::nullopt;
  pending_ = true;
  if (!last_ || now - *last_ >= interval_)
    return now;
  return *last_ + interval_;
}

void TViewThrottle::Updated(TClock::time_point now) {
  last_ = now;
  pending_ = false;
}

} // namespace linewatch
