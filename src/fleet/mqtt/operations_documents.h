// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operations log says, for MQTT: its events as the unit's events ("run_ended",
// "outage_ended", "test_passed", "test_failed", "maintenance_due") with a summary for people
// (Portuguese, translated where it is published), and the retained z48/<site>/<unit>/maintenance
// document.

#include <cstdint>
#include <string>

#include "fleet/unit/unit_snapshot.h"
#include "operations/operations_log.h"

namespace fleet {

TUnitEvent OperationsEvent(const std::string &unitId, const operations::TOperationsEvent &event);

// {"time":..,"due_hours_left":20.5,"due_date":"2027-06-15","due_days_left":163,
//  "due_soon":true,"overdue":false,"interval_h":250,"warn_when_due":true,
//  "last_test_passed":1767225600000,"test_overdue":false,"last_test_result":"failed",
//  "last_test_time":"2027-01-02T17:30:00+00:00"}
std::string MaintenanceDocument(const operations::TMaintenanceStatus &maintenance,
                                const operations::TTestStatus &test, std::int64_t unixMs);

} // namespace fleet
