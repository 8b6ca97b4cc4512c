// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/line_format.h"

#include <optional>

namespace sim {

// The line format the program on the other end of our pseudo-terminal set (its tcsetattr lands
// on the terminal both ends share). A pseudo-terminal keeps the speed, the stop bits, PARODD and
// the input flags, but always reports 8 data bits and never PARENB, so parity is read from
// INPCK, which a Modbus master sets to check the parity it uses (ours and libmodbus do); the
// data bits are taken to be ours. nullopt when the settings cannot be read.
std::optional<LineFormat> PeerFormat(int ptyFd, const LineFormat &own);

// The flags that make a pseudo-terminal report `format` to PeerFormat, set on `t`.
void MarkPtyFormat(termios &t, const LineFormat &format);

} // namespace sim
