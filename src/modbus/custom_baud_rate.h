// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bit rates that termios has no constant for (14400, 56000, 128000, 256000, any custom rate).
// Kept in a file of its own because the kernel's termios2 header cannot share a translation unit
// with the C library's <termios.h>.

#include <cstdint>

namespace modbus::detail {

// Sets both directions of the open terminal `fd` to `rate` bit/s through termios2/BOTHER,
// keeping every other setting. Returns false when the driver refuses the rate or holds one more
// than 2 % away from it.
bool SetArbitraryBaudRate(int fd, std::uint32_t rate);

// Returns the output rate the driver holds for `fd` in `rate`; false when it cannot be read.
bool GetArbitraryBaudRate(int fd, std::uint32_t &rate);

} // namespace modbus::detail
