// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/line/line_operations.h"

namespace operations {

namespace {

// Passes live blocks and timed updates to the operations log and hands what comes back to the
// callbacks. Both entry points, Tick and LiveBlock, publish the log's events through Publish and
// turn a standard exception into an OnError call, so it does not reach the caller.
std::int64_t UnixMs(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

} // namespace

TMaintenanceRegisters MaintenanceRegisters(std::uint8_t unit, const panel::TControllerState &s,
                                           std::int64_t timeMs) {
  TMaintenanceRegisters m;
  m.Unit = unit;
  m.TimeMs = timeMs;
  m.DueHours = s.Regs[47];
  m.DueDate = s.Regs[58];
  // Register 42 is the high word: 1 there and 2 in register 43 make 65538 seconds.
  m.HourMeterS = static_cast<std::uint32_t>(s.Regs[42]) << 16 | s.Regs[43];
  return m;
}

TLineOperations::TLineOperations(line::TLineService &service, TOperationsLog &log,
                                 std::chrono::milliseconds interval)
    : service_(service), log_(log), interval_(interval) {
  service_.AddListener(this);
}

TLineOperations::~TLineOperations() { service_.RemoveListener(this); }

void TLineOperations::Publish(const std::vector<TOperationsEvent> &events) {
  if (OnEvent)
    for (const auto &e : events)
      OnEvent(e);
}

void TLineOperations::Tick(std::chrono::system_clock::time_point now) {
  if (now - last_ < interval_)
    return;
  // Set before the update, so a failed one waits a full interval instead of repeating on the next
  // call.
  last_ = now;
  try {
    Publish(log_.Update(UnixMs(now)));
  } catch (const std::exception &e) {
    if (OnError)
      OnError(e.what());
  }
}

void TLineOperations::LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                                line::TWallClock::time_point when) {
  try {
    std::optional<TMaintenanceStatus> stored;
    // The block's events go out before OnMaintenance; an exception from an OnEvent handler skips
    // both the remaining events and that call.
    Publish(log_.NoteMaintenance(MaintenanceRegisters(address, state, UnixMs(when)), &stored));
    if (stored && OnMaintenance)
      OnMaintenance(address, *stored);
  } catch (const std::exception &e) {
    if (OnError)
      OnError(e.what());
  }
}

} // namespace operations
