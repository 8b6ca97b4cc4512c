// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which unit the service polls next: the chosen unit at its own interval, the others in turn at
// theirs, a unit that stopped answering only after its backoff.

#include <cstdint>
#include <optional>
#include <vector>

#include "line/backoff.h"
#include "line/line_unit.h"

namespace line {

class TPollScheduler {
public:
  // Replaces the list; units already known keep their times and backoff, new ones are due now.
  void SetUnits(const std::vector<TUnit> &units);
  void SetSchedule(const TPollSchedule &schedule) { schedule_ = schedule; }
  const TPollSchedule &Schedule() const { return schedule_; }

  // Returns the unit to poll at `now`: the chosen one when it is due (at a chosen interval of 0
  // it takes its turn with the others), else the due unit that waited longest; none when
  // nothing is due.
  std::optional<std::uint8_t> Next(TClock::time_point now) const;
  // The earliest time a unit falls due (TClock::time_point::max() when none is enabled).
  TClock::time_point NextDue() const;

  // A poll of `address` went out at `when`.
  void Started(std::uint8_t address, TClock::time_point when);
  // Any exchange with `address` finished: an answer (anything heard back) returns it to its
  // interval, silence sets its backoff from `when`. Returns the backoff now in force.
  std::chrono::milliseconds Finished(std::uint8_t address, bool answered, TClock::time_point when);
  // The line itself was gone, so its silence said nothing of the units: every unit is due at
  // once when polling starts again. A unit's backoff keeps its level, so one that was already
  // silent before goes on to its next wait after one poll.
  void AllDueNow();

private:
  struct TSlot {
    TUnit Unit;
    std::optional<TClock::time_point> LastStart;
    TClock::time_point RetryAt{};
    TBackoff Backoff;
  };
  TClock::time_point DueOf(const TSlot &slot) const;
  TSlot *Find(std::uint8_t address);

  std::vector<TSlot> slots_;
  TPollSchedule schedule_;
};

} // namespace line
