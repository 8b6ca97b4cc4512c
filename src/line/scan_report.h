// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bus scan's result as text (z48mb --scan, z48d --scan): a table, JSON, CSV, or z48d's [[line.unit]] blocks.

#include <string>

#include "line/bus_scan.h"

namespace line {

// The table: the settings line, one row per unit, the summary line.
std::string ScanTable(const line::TScanResult &result);
// One JSON object (settings, units, probes, time).
std::string ScanJson(const line::TScanResult &result);
// A header and one line per unit.
std::string ScanCsv(const line::TScanResult &result);
// Ready [[line.unit]] blocks for z48d's configuration (the controllers only; other devices and
// duplicates as comments), the line's settings as a comment for its [[line]].
std::string ScanToml(const line::TScanResult &result, const std::string &device);
// The progress line ("settings 9600 8N1, address 3: 12 probes, 180 left").
std::string ScanProgressText(const line::TScanProgress &progress);

} // namespace line
