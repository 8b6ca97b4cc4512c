// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes off the line, in any of the three framings, through the RTU-form view and the frame
// monitor's verdict and decoding. The first byte picks the framing.

#include <cstdint>
#include <cstdlib>

#include "linewatch/frame_log.h"
#include "modbus/checksum.h"
#include "modbus/wire_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace modbus;
  if (size == 0)
    return 0;
  const auto framing = static_cast<TWireFraming>(data[0] % 3);
  const std::span<const std::uint8_t> wire(data + 1, size - 1);
  const TWireFrameView view = ViewWireFrame(framing, wire);
  // A whole frame has an address, a function and a CRC that checks.
  if (view.Whole && (view.Rtu.size() < 4 || CRC16(view.Rtu) != 0))
    std::abort();
  const auto address = WireFrameAddress(framing, wire);
  if (!view.Rtu.empty() && (!address || *address != view.Rtu[0]))
    std::abort();
  for (const bool sent : {true, false}) {
    const linewatch::TFrameEntry entry =
        linewatch::MakeEntry(0, sent, 1, 3, wire, std::nullopt, framing);
    if (linewatch::VerdictText(entry).Empty() || linewatch::DecodeText(entry).Empty())
      std::abort();
  }
  return 0;
}
