// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII reception state machine over arbitrary reads: the first byte of each chunk gives its
// length, the rest are the bytes of that read. Whatever arrives, the held frame stays inside the
// wire buffer, and a complete frame runs from one colon to its CR LF.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "modbus/ascii_frame_scanner.h"
#include "modbus/frame_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  constexpr std::size_t space = modbus::MaxWireSize(modbus::tmASCII);
  std::uint8_t buffer[space];
  modbus::TAsciiFrameScanner scanner;
  std::size_t at = 0;
  while (at < size && scanner.State() != modbus::TAsciiFrameScanner::asComplete) {
    std::size_t n = data[at++];
    if (n > size - at)
      n = size - at;
    if (n > space - scanner.Held())
      break; // more waiting than room: the link's read fails here
    std::memcpy(buffer + scanner.Held(), data + at, n);
    at += n;
    scanner.Scan(buffer, n);
    if (scanner.Held() > space)
      std::abort();
  }
  if (scanner.State() == modbus::TAsciiFrameScanner::asComplete) {
    const std::size_t h = scanner.Held();
    if (h < 3 || buffer[0] != ':' || buffer[h - 2] != '\r' || buffer[h - 1] != '\n')
      std::abort();
    if (std::memchr(buffer + 1, ':', h - 1) != nullptr)
      std::abort();
  }
  return 0;
}
