// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pty_peer.h"

#include "sim/custom_baud.h"

namespace sim {

std::optional<LineFormat> PeerFormat(int ptyFd, const LineFormat &own) {
  termios t{};
  if (tcgetattr(ptyFd, &t) != 0)
    return std::nullopt;
  const int baud = ReadBaud(ptyFd);
  if (baud <= 0)
    return std::nullopt;
  LineFormat f;
  f.baud = baud;
  f.dataBits = own.dataBits;
  f.parity = (t.c_iflag & INPCK) == 0 ? 'N' : (t.c_cflag & PARODD) != 0 ? 'O' : 'E';
  f.stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
  return f;
}

void MarkPtyFormat(termios &t, const LineFormat &format) {
  t.c_iflag &= ~static_cast<tcflag_t>(INPCK);
  t.c_cflag &= ~static_cast<tcflag_t>(PARODD);
  if (format.parity != 'N')
    t.c_iflag |= INPCK;
  if (format.parity == 'O')
    t.c_cflag |= PARODD;
  // A pseudo-terminal refuses PARENB, and a master whose tcsetattr then changes nothing at all
  // is told it failed (libmodbus at our own parity would not open). A newline delay, which a
  // raw line never applies (OPOST is off), is a difference every master's raw setup clears.
  t.c_oflag |= NL1;
}

} // namespace sim
