// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The next service as the controller has it, with what is left of it now.

#include <chrono>
#include <cstdint>
#include <optional>

#include "operations/operation_records.h"

namespace operations {

struct TDueSoon {
  double Hours = 50;
  int Days = 14;
};

struct TMaintenanceStatus {
  double HoursLeft = 0; // negative once the hour meter is past it
  // The date of register 58 (local midnight) and the days to it; none when the register holds
  // no date (month or day 0, a month past 12, a day the month lacks).
  std::optional<std::int64_t> DueDateMs;
  std::optional<int> DaysLeft;
  bool DueSoon = false; // within the thresholds, or past
  bool Overdue = false; // past, by hours or by date
  std::optional<std::uint16_t> IntervalHours;
  std::optional<bool> WarnWhenDue;
};

// Register 58 as a local date (year 2000 + bits 15-9), or none when it holds no valid date.
std::optional<std::int64_t> MaintenanceDateMs(std::uint16_t reg58);

TMaintenanceStatus MaintenanceStatus(const TMaintenanceRegisters &regs, std::int64_t nowMs,
                                     const TDueSoon &thresholds = {});

} // namespace operations
