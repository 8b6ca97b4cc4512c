// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a unit's state document goes out: on a change, but at most once a second, and at least
// every 60 s so that a subscriber sees a live unit even when nothing moves.

#include <chrono>
#include <string>

namespace fleet {

class TStateThrottle {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kMinGap{1000};
  static constexpr std::chrono::milliseconds kMaxGap{60000};

  // Offers the current document (its values, without the time stamp); returns true when it is
  // to be published now, and then takes it as published.
  bool Offer(const std::string &values, Clock::time_point now);
  // Forgets what was published, so the next offer goes out (a new broker connection).
  void Reset() { Published = false; }
  Clock::time_point LastPublished() const { return LastTime; }

private:
  bool Published = false;
  std::string Last;
  Clock::time_point LastTime{};
};

} // namespace fleet
