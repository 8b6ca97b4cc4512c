// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report as CSV, as the history export writes files (RFC 4180, CRLF, quoted only where a
// field needs it, times in ISO 8601 local time with the offset in force, numbers with a point):
// one row per run and per outage of every unit, in time order, then the journal's entries.

#include <ostream>

#include "operations/report_data.h"

namespace operations {

void WriteReportCsv(std::ostream &out, const TReport &report);

} // namespace operations
