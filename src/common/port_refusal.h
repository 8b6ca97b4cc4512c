// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace serialports {

// Returns a short, operator-facing explanation of why opening `path` failed with `error` (an
// errno value), with the fix where there is one, e.g.
// "/dev/ttyUSB0: permission denied; add your user to the dialout group
// (sudo usermod -aG dialout $USER) and log in again". Never raises.
std::string ExplainOpenFailure(const std::string &path, int error);

} // namespace serialports
