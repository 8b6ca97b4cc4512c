// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <termios.h>

#include <chrono>
#include <string>

namespace sim {

// Framing of the serial line: what a character costs on the wire and how the port is set up.
struct LineFormat {
  int baud = 9600;
  char parity = 'N'; // 'N', 'E' or 'O'
  int dataBits = 8;
  int stopBits = 1;

  // Bits on the wire per character: start bit, data bits, parity bit when used, stop bits.
  int BitsPerChar() const { return 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits; }
  // Time one character takes at this baud: 1e6 * bits / baud microseconds (9600 8N1: ~1042 us).
  std::chrono::nanoseconds CharTime() const;
  // Fills `t` for a raw line in this format. Returns false when the baud has no termios speed.
  bool ApplyTo(termios &t) const;
  // Checks ranges; returns an empty string when valid, otherwise the reason.
  std::string Problem() const;
};

} // namespace sim
