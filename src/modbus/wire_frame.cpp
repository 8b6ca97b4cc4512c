// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/wire_frame.h"

#include "modbus/checksum.h"
#include "modbus/mbap_header.h"

namespace modbus {

namespace {

int HexDigit(std::uint8_t c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// The byte that the two hex digits at `at` spell, or -1.
int HexByte(std::span<const std::uint8_t> text, std::size_t at) {
  const int high = HexDigit(text[at]);
  const int low = HexDigit(text[at + 1]);
  return high < 0 || low < 0 ? -1 : high << 4 | low;
}

TWireFrameView ViewRtu(std::span<const std::uint8_t> wire) {
  TWireFrameView view;
  view.Rtu.assign(wire.begin(), wire.end());
  view.Whole = wire.size() >= 4 && CRC16(wire) == 0; // CRC over frame and CRC: 0
  return view;
}

TWireFrameView ViewAscii(std::span<const std::uint8_t> wire) {
  TWireFrameView view;
  // ':' + address, function and LRC as hex pairs + CR LF.
  if (wire.size() < 9 || wire.front() != ':' || wire[wire.size() - 2] != '\r' ||
      wire.back() != '\n' || (wire.size() - 3) % 2 != 0)
    return view;
  std::vector<std::uint8_t> binary;
  for (std::size_t i = 1; i + 2 < wire.size(); i += 2) {
    const int byte = HexByte(wire, i);
    if (byte < 0)
      return view;
    binary.push_back(static_cast<std::uint8_t>(byte));
  }
  const std::uint8_t lrc = binary.back();
  binary.pop_back();
  view.Whole = LRC(binary) == lrc;
  view.Rtu = std::move(binary);
  AppendCRC16(view.Rtu);
  return view;
}

TWireFrameView ViewModbusTcp(std::span<const std::uint8_t> wire) {
  TWireFrameView view;
  const TMbapFrame parsed = ParseMbapFrame(wire.data(), wire.size());
  if (parsed.Status != TMbapParse::mpComplete || parsed.FrameLength != wire.size())
    return view;
  view.Whole = true;
  view.Rtu = RtuFromMbap(wire.data(), wire.size());
  return view;
}

} // namespace

TWireFrameView ViewWireFrame(TWireFraming framing, std::span<const std::uint8_t> wire) {
  switch (framing) {
  case TWireFraming::wfAscii:
    return ViewAscii(wire);
  case TWireFraming::wfModbusTcp:
    return ViewModbusTcp(wire);
  case TWireFraming::wfRtu:
    break;
  }
  return ViewRtu(wire);
}

std::optional<std::uint8_t> WireFrameAddress(TWireFraming framing,
                                             std::span<const std::uint8_t> wire) {
  switch (framing) {
  case TWireFraming::wfAscii: {
    if (wire.size() < 3 || wire[0] != ':')
      return std::nullopt;
    const int address = HexByte(wire, 1);
    if (address < 0)
      return std::nullopt;
    return static_cast<std::uint8_t>(address);
  }
  case TWireFraming::wfModbusTcp:
    if (wire.size() < MbapHeaderSize)
      return std::nullopt;
    return wire[MbapHeaderSize - 1];
  case TWireFraming::wfRtu:
    break;
  }
  if (wire.empty())
    return std::nullopt;
  return wire[0];
}

} // namespace modbus
