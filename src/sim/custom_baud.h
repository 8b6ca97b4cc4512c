// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sim {

// Sets a baud rate termios has no constant for (56000 for the boot loader) through the
// kernel's termios2 interface. Returns false when the driver refuses it.
bool SetCustomBaud(int fd, int baud);
// The output speed the line is set to, in bit/s, standard or not; 0 when it cannot be read.
int ReadBaud(int fd);

} // namespace sim
