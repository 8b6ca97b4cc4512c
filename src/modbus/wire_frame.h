// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame as the connection reports it (OnFrameSend, OnFrameReceive, frame observers) is the
// bytes on the wire: an RTU frame, ASCII text, or a Modbus TCP frame with its MBAP header. A
// monitor that reads the address or the function, or judges the frame, reads them from the
// frame's RTU form.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace modbus {

enum class TWireFraming : std::uint8_t {
  wfRtu,      // address, PDU, CRC (serial lines and RTU over TCP)
  wfAscii,    // ':', hex digits of address, PDU and LRC, CR LF
  wfModbusTcp // MBAP header (unit id last), PDU
};

struct TWireFrameView {
  // The framing's own check holds: the CRC, the LRC, or a whole MBAP frame of protocol 0.
  bool Whole = false;
  // Address, PDU and CRC (the CRC as received for RTU, computed for the others); empty when
  // the bytes hold no frame of the framing at all (too short, not hex, a broken header).
  std::vector<std::uint8_t> Rtu;
};

TWireFrameView ViewWireFrame(TWireFraming framing, std::span<const std::uint8_t> wire);
// Only the address (the unit id on Modbus TCP), without the checks; nullopt when the bytes are
// too few to hold one.
std::optional<std::uint8_t> WireFrameAddress(TWireFraming framing,
                                             std::span<const std::uint8_t> wire);

} // namespace modbus
