// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link's face of the port listing, for the connection settings dialog.

#include <string>
#include <vector>

namespace modbus {

// Clears `list`, then adds the device path of every serial port this machine really has, in
// natural order ("/dev/ttyS0", "/dev/ttyUSB0", ...). Never fails: with no port found the list
// stays empty. Any other name can still be typed as the connection's Port.
void EnumerateSerialPorts(std::vector<std::string> &list);

} // namespace modbus
