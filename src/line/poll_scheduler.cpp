// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/poll_scheduler.h"

#include <algorithm>

namespace line {

// Keeps one slot per unit with the start of its last poll and its backoff, and works out from
// those which unit is polled next. Next and NextDue only read the slots, both through DueOf, so a
// unit moves on only when the caller reports back: Started as a poll goes out, Finished when an
// exchange ends. Without Started, a unit that answers would stay due.
void TPollScheduler::SetUnits(const std::vector<TUnit> &units) {
  std::vector<TSlot> slots;
  for (const TUnit &unit : units) {
    TSlot slot;
    if (TSlot *old = Find(unit.Address))
      slot = *old;
    slot.Unit = unit;
    slots.push_back(slot);
  }
  slots_ = std::move(slots);
}

TPollScheduler::TSlot *TPollScheduler::Find(std::uint8_t address) {
  for (TSlot &slot : slots_)
    if (slot.Unit.Address == address)
      return &slot;
  return nullptr;
}

TClock::time_point TPollScheduler::DueOf(const TSlot &slot) const {
  if (slot.Backoff.Failures() > 0)
    return slot.RetryAt;
  if (!slot.LastStart)
    return TClock::time_point::min();
  const bool chosen = slot.Unit.Address == schedule_.ChosenAddress;
  return *slot.LastStart + (chosen ? schedule_.ChosenInterval : schedule_.OthersInterval);
}

std::optional<std::uint8_t> TPollScheduler::Next(TClock::time_point now) const {
  const TSlot *best = nullptr;
  for (const TSlot &slot : slots_) {
    if (!slot.Unit.Enabled || DueOf(slot) > now)
      continue;
    // The watched unit never waits behind the round; at interval 0 it joins the round instead,
    // or it would take every slot.
    if (slot.Unit.Address == schedule_.ChosenAddress && schedule_.ChosenInterval.count() > 0)
      return slot.Unit.Address;
    // In turn: the one that went longest without a poll (never polled first).
    const auto started = [](const TSlot &s) {
      return s.LastStart.value_or(TClock::time_point::min());
    };
    // Strict comparison, so among units never polled the first on the list wins.
    if (!best || started(slot) < started(*best))
      best = &slot;
  }
  if (!best)
    return std::nullopt;
  return best->Unit.Address;
}

TClock::time_point TPollScheduler::NextDue() const {
  TClock::time_point due = TClock::time_point::max();
  for (const TSlot &slot : slots_)
    if (slot.Unit.Enabled)
      due = std::min(due, DueOf(slot));
  return due;
}

void TPollScheduler::Started(std::uint8_t address, TClock::time_point when) {
  if (TSlot *slot = Find(address))
    slot->LastStart = when;
}

std::chrono::milliseconds TPollScheduler::Finished(std::uint8_t address, bool answered,
                                                   TClock::time_point when) {
  TSlot *slot = Find(address);
  // A unit off the schedule is asked by its owner (the panel's tick), which keeps its own pace.
  if (!slot || !slot->Unit.Enabled)
    return std::chrono::milliseconds(0);
  if (answered) {
    slot->Backoff.Success();
    return std::chrono::milliseconds(0);
  }
  const auto wait = slot->Backoff.Failure();
  slot->RetryAt = when + wait;
  return wait;
}

void TPollScheduler::AllDueNow() {
  for (TSlot &slot : slots_) {
    slot.LastStart.reset();
    // A slot with failures is judged by RetryAt alone, so clearing LastStart would not make it
    // due.
    slot.RetryAt = TClock::time_point::min();
  }
}

} // namespace line
