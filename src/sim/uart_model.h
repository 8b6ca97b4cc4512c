// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a UART at one line format makes of characters sent at another: the bytes are laid out
// bit by bit as the transmitter puts them on the wire, and a receiver at its own rate and
// framing samples the middle of each of its bit times, as real receivers do. A controller at
// 9600 8N1 hears only garbage and framing errors from a master at 19200 8E1, and the master
// hears the same of its reply.

#include "sim/line_format.h"

#include <cstdint>
#include <vector>

namespace sim {

// The wire levels of a transmission, one per bit time of the transmitter (1 = idle/mark).
struct Waveform {
  int baud = 9600;
  std::vector<uint8_t> levels;
};

// One character as a receiver assembled it.
struct ReceivedChar {
  uint8_t byte = 0;
  bool parityError = false;
  bool framingError = false;
  // When its stop bit was sampled, in the transmitter's bit times from the waveform's start.
  double endBits = 0;
  bool Bad() const { return parityError || framingError; }
};

// `bytes` sent back to back in `format`.
Waveform Transmit(const std::vector<uint8_t> &bytes, const LineFormat &format);
// Two transmitters driving the line at once (two units at one address): the dominant level
// wins, and the second starts `offsetBits` of its bit times after the first. Both waveforms
// must have the same baud.
Waveform Collide(const Waveform &first, const Waveform &second, int offsetBits);
// The characters a receiver in `format` assembles from `wave` (idle before and after it).
std::vector<ReceivedChar> Receive(const Waveform &wave, const LineFormat &format);

// True when a receiver in `to` assembles exactly what a transmitter in `from` sends.
bool SameFraming(const LineFormat &from, const LineFormat &to);

} // namespace sim
