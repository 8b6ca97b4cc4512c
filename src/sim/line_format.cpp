// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/line_format.h"

namespace sim {

namespace {

// Converts a line format into termios settings and character timing. ApplyTo builds a raw-mode
// setup and gets its speed from a table in which 0 marks a rate it lacks. Problem checks the
// fields separately and also accepts rates that ApplyTo cannot set.
speed_t SpeedFor(int baud) {
  switch (baud) {
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  case 230400:
    return B230400;
  default:
    return 0;
  }
}

} // namespace

// Multiplies before dividing to keep the precision: 10 bits at 9600 baud give 10,000,000,000 /
// 9600 = 1,041,666 ns. The product needs 64 bits, and baud must not be 0.
std::chrono::nanoseconds LineFormat::CharTime() const {
  return std::chrono::nanoseconds(1'000'000'000LL * BitsPerChar() / baud);
}

bool LineFormat::ApplyTo(termios &t) const {
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  // The character size is a multi-bit field, so the old value has to be cleared before a new one
  // is OR-ed in.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= dataBits == 5 ? CS5 : dataBits == 6 ? CS6 : dataBits == 7 ? CS7 : CS8;
  if (parity != 'N')
    t.c_cflag |= PARENB | (parity == 'O' ? PARODD : 0);
  if (stopBits == 2)
    t.c_cflag |= CSTOPB;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  speed_t speed = SpeedFor(baud);
  if (speed == 0)
    return false; // e.g. 56000: no standard termios speed; a pseudo-terminal does not care
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return true;
}

std::string LineFormat::Problem() const {
  if (baud < 50 || baud > 4'000'000)
    return "baud must be between 50 and 4000000";
  if (parity != 'N' && parity != 'E' && parity != 'O')
    return "parity must be N, E or O";
  if (dataBits < 5 || dataBits > 8)
    return "data bits must be 5 to 8";
  if (stopBits != 1 && stopBits != 2)
    return "stop bits must be 1 or 2";
  return {};
}

} // namespace sim
