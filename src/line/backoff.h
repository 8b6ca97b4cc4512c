// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait before polling a unit that stopped answering (silence, not a garbled reply): 5 s after
// the first failure, doubled at each further one, at most 60 s, so that a dead unit costs the line
// one time-out a minute at worst instead of one per round.

#include <chrono>
#include <cstdint>

namespace line {

class TBackoff {
public:
  static constexpr std::chrono::milliseconds kFirst{5000};
  static constexpr std::chrono::milliseconds kLongest{60000};

  // Records a failed poll; returns the wait before the next one.
  std::chrono::milliseconds Failure();
  // Records an answer: the unit is back on its own interval.
  void Success() { failures_ = 0; }
  // The wait now in force; 0 while the unit answers.
  std::chrono::milliseconds Current() const;
  std::uint32_t Failures() const { return failures_; }

private:
  std::uint32_t failures_ = 0;
};

} // namespace line
