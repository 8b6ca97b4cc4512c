// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/maintenance_status.h"

#include <cmath>

#include "history/local_time.h"

namespace operations {

namespace {

// Works out what is left until the next service, by hour meter and by calendar date.
// MaintenanceDateMs unpacks and checks the date, and MaintenanceStatus combines both measures:
// either one alone can make the service due soon or overdue, and without a valid date only the
// hours count.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

std::optional<std::int64_t> MaintenanceDateMs(std::uint16_t reg58) {
  // 13007 unpacks to year 25, month 6, day 15, so 2025-06-15.
  const int year = 2000 + (reg58 >> 9), month = (reg58 >> 5) & 0x0F, day = reg58 & 0x1F;
  // The month is checked first because DaysInMonth indexes its table with it.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  return history::LocalTimeMs(year, month, day);
}

TMaintenanceStatus MaintenanceStatus(const TMaintenanceRegisters &regs, std::int64_t nowMs,
                                     const TDueSoon &thresholds) {
  TMaintenanceStatus s;
  s.IntervalHours = regs.IntervalHours;
  s.WarnWhenDue = regs.WarnWhenDue;
  s.HoursLeft = static_cast<double>(regs.DueHours) - static_cast<double>(regs.HourMeterS) / 3600.0;
  s.DueDateMs = MaintenanceDateMs(regs.DueDate);
  bool soon = s.HoursLeft <= thresholds.Hours, over = s.HoursLeft <= 0;
  if (s.DueDateMs) {
    // Whole local days from today to the date: noon to noon rounds away the 23- and 25-hour
    // days of a clock change.
    const std::int64_t today = history::LocalDayStart(nowMs);
    s.DaysLeft = static_cast<int>(std::lround(static_cast<double>(*s.DueDateMs - today) / 8.64e7));
    soon = soon || *s.DaysLeft <= thresholds.Days;
    // A service due today has 0 days left and is not yet overdue, whereas 0 hours left already is.
    over = over || *s.DaysLeft < 0;
  }
  s.DueSoon = soon;
  s.Overdue = over;
  return s;
}

} // namespace operations
