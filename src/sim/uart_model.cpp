// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/uart_model.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace sim {

namespace {

bool ParityBit(uint8_t data, int dataBits, char parity) {
  const uint8_t mask = static_cast<uint8_t>((1u << dataBits) - 1);
  const bool odd = (std::popcount(static_cast<unsigned>(data & mask)) & 1) != 0;
  // Even parity makes the count of ones even, odd parity makes it odd.
  return parity == 'E' ? odd : !odd;
}

} // namespace

bool SameFraming(const LineFormat &from, const LineFormat &to) {
  // A receiver checks only the first stop bit, and a second one is idle line to it: the stop
  // bits never matter.
  return from.baud == to.baud && from.parity == to.parity && from.dataBits == to.dataBits;
}

Waveform Transmit(const std::vector<uint8_t> &bytes, const LineFormat &format) {
  Waveform w;
  w.baud = format.baud;
  w.levels.reserve(bytes.size() * static_cast<size_t>(format.BitsPerChar()));
  for (uint8_t b : bytes) {
    w.levels.push_back(0); // start bit
    for (int i = 0; i < format.dataBits; ++i)
      w.levels.push_back((b >> i) & 1u);
    if (format.parity != 'N')
      w.levels.push_back(ParityBit(b, format.dataBits, format.parity) ? 1 : 0);
    for (int i = 0; i < format.stopBits; ++i)
      w.levels.push_back(1);
  }
  return w;
}

Waveform Collide(const Waveform &first, const Waveform &second, int offsetBits) {
  Waveform w;
  w.baud = first.baud;
  const size_t offset = static_cast<size_t>(std::max(offsetBits, 0));
  w.levels.assign(std::max(first.levels.size(), second.levels.size() + offset), 1);
  for (size_t i = 0; i < first.levels.size(); ++i)
    w.levels[i] = first.levels[i];
  // On RS-485 the driver pulling to space overrides one at mark, as on a wired AND.
  for (size_t i = 0; i < second.levels.size(); ++i)
    w.levels[i + offset] = static_cast<uint8_t>(w.levels[i + offset] & second.levels[i]);
  return w;
}

std::vector<ReceivedChar> Receive(const Waveform &wave, const LineFormat &format) {
  std::vector<ReceivedChar> out;
  const auto &levels = wave.levels;
  const double bit = static_cast<double>(wave.baud) / format.baud; // receiver bit in tx bits
  auto levelAt = [&](double t) -> uint8_t {
    if (t < 0)
      return 1;
    const auto k = static_cast<size_t>(t);
    return k < levels.size() ? levels[k] : 1;
  };
  double from = 0; // the receiver hunts for a start bit from here on
  for (;;) {
    // A start bit begins at a fall from mark to space.
    size_t edge = static_cast<size_t>(std::ceil(from));
    while (edge < levels.size() && !(levels[edge] == 0 && (edge == 0 || levels[edge - 1] == 1)))
      ++edge;
    if (edge >= levels.size())
      break;
    const double t0 = static_cast<double>(edge);
    if (levelAt(t0 + bit / 2) != 0) {
      from = t0 + bit / 2; // a glitch, not a start bit
      continue;
    }
    ReceivedChar c;
    int slot = 1;
    for (int i = 0; i < format.dataBits; ++i, ++slot)
      if (levelAt(t0 + (slot + 0.5) * bit) != 0)
        c.byte = static_cast<uint8_t>(c.byte | (1u << i));
    if (format.parity != 'N') {
      const bool p = levelAt(t0 + (slot + 0.5) * bit) != 0;
      c.parityError = p != ParityBit(c.byte, format.dataBits, format.parity);
      ++slot;
    }
    c.endBits = t0 + (slot + 0.5) * bit;
    c.framingError = levelAt(c.endBits) == 0;
    out.push_back(c);
    from = c.endBits;
  }
  return out;
}

} // namespace sim
