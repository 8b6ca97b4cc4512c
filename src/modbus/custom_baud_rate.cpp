// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/custom_baud_rate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace modbus::detail {

bool SetArbitraryBaudRate(int fd, std::uint32_t rate) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0)
    return false;
  t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = rate;
  t.c_ospeed = rate;
  if (ioctl(fd, TCSETS2, &t) != 0)
    return false;
  // A driver that cannot divide its clock down to the rate substitutes another one; within 2 % a
  // UART still talks to the peer, beyond that the rate is refused.
  std::uint32_t held = 0;
  if (!GetArbitraryBaudRate(fd, held))
    return false;
  const std::uint64_t diff = held > rate ? held - rate : rate - held;
  return diff * 50 <= rate;
}

bool GetArbitraryBaudRate(int fd, std::uint32_t &rate) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0)
    return false;
  rate = t.c_ospeed;
  return true;
}

} // namespace modbus::detail
