// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations report of a period as a PDF: site and period, then per unit its totals, the
// last test and the next service, the period's trends of voltage, load and temperature, and its
// tables of runs, outages and services.

#include <QString>

#include "operations/report_data.h"
#include "recording/history_reader.h"

namespace reports {

// The report as the HTML the PDF is printed from (images as "trend:<unit>/<n>" resources).
QString ReportHtml(const operations::TReport &report);

// Writes `path`. Raises std::runtime_error when the file cannot be written.
void WritePdfReport(const operations::TReport &report, recording::THistoryReader &reader,
                    const QString &path);

} // namespace reports
