// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// z48d --scan LINE_ID: a bus scan of one configured line while the daemon is not running.

#include <functional>
#include <iosfwd>
#include <string>

#include "fleet/config/daemon_config.h"

namespace z48d {

// Scans the line of `config` whose id is `lineId` (its settings first, as the daemon is not
// on it) and prints the table on `out`, progress and refusals on `err`. `stop` is asked between
// probes. Returns 0 when something answered, 1 when nothing did, 2 for an unknown line, 3 when
// the port cannot be opened (the daemon may hold it).
int RunLineScan(const fleet::TDaemonConfig &config, const std::string &lineId, std::ostream &out,
                std::ostream &err, const std::function<bool()> &stop);

} // namespace z48d
