// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace serialports {

// Returns the device paths of the serial ports this machine really has (USB adapters, on-board
// UARTs with hardware behind them), in natural order ("/dev/ttyS2" before "/dev/ttyS10").
// Placeholder UARTs that the kernel registers without hardware (type 0) are left out, as are
// consoles and pseudo-terminals. Never fails: an unreadable sysfs gives an empty list.
std::vector<std::string> ListSerialPorts();

// The same over other roots, so that a test can lay out a fake sysfs class folder and /dev.
std::vector<std::string> ListSerialPorts(const std::string &sysClassTty, const std::string &devDir);

// Natural order of port names: equal text prefixes compare their numeric tails as numbers.
bool PortNameLess(const std::string &a, const std::string &b);

} // namespace serialports
