// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart: <asm/termbits.h> clashes with <termios.h>, so it must have a file of its own.
#include "sim/custom_baud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace sim {

bool SetCustomBaud(int fd, int baud) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0)
    return false;
  t.c_cflag &= ~CBAUD;
  t.c_cflag |= BOTHER;
  t.c_ispeed = t.c_ospeed = static_cast<speed_t>(baud);
  return ioctl(fd, TCSETS2, &t) == 0;
}

int ReadBaud(int fd) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0)
    return 0;
  return static_cast<int>(t.c_ospeed);
}

} // namespace sim
