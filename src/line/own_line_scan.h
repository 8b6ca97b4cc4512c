// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bus scan on a line nobody else uses (z48mb --scan, z48d --scan with the daemon stopped).

#include <functional>

#include "line/bus_scan.h"
#include "modbus/modbus_connection.h"

namespace line {

// Opens `connection` (set up by the caller, at the settings to start from and restore), scans
// it as a line of its own, closes it and returns the result. `progress` gets every step; `stop`
// is asked between them (true: the scan ends with what it has). Raises the link's error when
// the port cannot be opened.
TScanResult ScanOwnLine(modbus::TModbusConnection &connection, const TScanOptions &options,
                        const std::function<void(const TScanProgress &)> &progress,
                        const std::function<bool()> &stop);

} // namespace line
