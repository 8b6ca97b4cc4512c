// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between ASCII reception and decoding: whatever the scanner hands over as a complete
// frame (chunks as in fuzz_link_ascii_scan: a length byte, then the bytes of that read) goes to
// the decoder as the transaction thread does it. Wire bytes are outside input, so nothing may
// raise; a frame the decoder refuses must leave an empty buffer, which is no complete frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "modbus/ascii_frame_scanner.h"
#include "modbus/frame_limits.h"
#include "modbus/framing.h"

namespace {

class AsciiFraming : public modbus::TModbusFraming {
public:
  AsciiFraming() { SetFramingTransmissionMode(modbus::tmASCII); }
};

} // namespace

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
      break;
    std::memcpy(buffer + scanner.Held(), data + at, n);
    at += n;
    scanner.Scan(buffer, n);
  }
  if (scanner.State() != modbus::TAsciiFrameScanner::asComplete)
    return 0;
  static const AsciiFraming framing;
  modbus::TModbusBuffer frame(modbus::MaxFrameSize(modbus::tmASCII));
  try {
    const bool decoded =
        framing.DecodeReceivedFrame(buffer, static_cast<std::int32_t>(scanner.Held()), frame);
    if (!decoded && frame.Size() != 0)
      std::abort();
    if (frame.Size() > 0)
      framing.IsCompleteFrame(frame);
  } catch (...) {
    std::abort(); // bytes from the line raised: the thread would drop the transaction
  }
  return 0;
}
