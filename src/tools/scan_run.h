// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// z48mb --scan: a bus scan on a line of its own, opened from the command line.

#include <functional>

#include "line/scan_result.h"
#include "tools/tool_options.h"

namespace z48mb {

// Opens the port of `options` (its -b/-P/-s are the line's settings with --scan-settings
// known, and what the port is left at otherwise) and scans --from..--to; `progress` gets every
// step, `stop` is asked between them (true: the scan ends with what it has). Raises
// EModbusError when the port cannot be opened.
line::TScanResult RunScan(const TToolOptions &options,
                          const std::function<void(const line::TScanProgress &)> &progress,
                          const std::function<bool()> &stop);

} // namespace z48mb
