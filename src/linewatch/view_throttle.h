// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a view's updates to at most one per interval however fast its data changes: the first
// change after a quiet spell is shown at once, the ones that follow together at the interval's
// end.

#include <chrono>
#include <optional>

namespace linewatch {

class TViewThrottle {
public:
  using TClock = std::chrono::steady_clock;

  explicit TViewThrottle(std::chrono::milliseconds interval = std::chrono::milliseconds(100))
      : interval_(interval) {}

  // Something changed at `now`. Returns when the view should update (`now` or later), or nothing
  // when an update is already due for it.
  std::optional<TClock::time_point> Changed(TClock::time_point now);
  // The view updated at `now`.
  void Updated(TClock::time_point now);
  bool Pending() const { return pending_; }

private:
  std::chrono::milliseconds interval_;
  std::optional<TClock::time_point> last_;
  bool pending_ = false;
};

} // namespace linewatch
