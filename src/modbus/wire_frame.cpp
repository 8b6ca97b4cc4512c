// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/wire_frame.h"

#include "modbus/ascii_format.h"
#include "modbus/mbap_format.h"
#include "modbus/rtu_format.h"

namespace modbus {

namespace {

// The format objects keep no state for these reads, so one of each serves every caller.
const TWireFormat &FormatOf(TWireFraming framing) {
  static const TRtuFormat rtu;
  static const TAsciiFormat ascii;
  static const TMbapFormat mbap;
  switch (framing) {
  case TWireFraming::wfAscii:
    return ascii;
  case TWireFraming::wfModbusTcp:
    return mbap;
  case TWireFraming::wfRtu:
    break;
  }
  return rtu;
}

} // namespace

TWireFrameView ViewWireFrame(TWireFraming framing, std::span<const std::uint8_t> wire) {
  return FormatOf(framing).View(wire);
}

std::optional<std::uint8_t> WireFrameAddress(TWireFraming framing,
                                             std::span<const std::uint8_t> wire) {
  return FormatOf(framing).Address(wire);
}

} // namespace modbus
