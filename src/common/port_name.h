// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace serialports {

// Returns the device path for a port name as an operator types or stores it:
// - an absolute path is used as given ("/dev/ttyUSB0", "/tmp/z48sim-link"), and so is a path
//   that starts from the working folder ("./A", "../links/z48");
// - "COMn" (any letter case, n >= 1) is /dev/ttyS<n-1>, so stored Windows-style names keep working;
// - any other name is taken below /dev ("ttyUSB0" -> "/dev/ttyUSB0").
// An empty name stays empty (opening it then fails). Never raises.
std::string ResolvePortName(const std::string &name);

} // namespace serialports
