// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/mbap_format.h"

#include <algorithm>
#include <cstring>

#include "modbus/mbap_header.h"
#include "modbus/modbus_error.h"

namespace modbus {

std::int32_t TMbapFormat::Encode(const TModbusBuffer &frame, std::uint8_t *out,
                                 std::int32_t outSize) const {
  // Sizes 0, 1 and 2 all go in as 2, which takes MbapFromRtu into its short branch: six header
  // bytes with length 0. The id is the one BeginRequest last moved to, so BeginRequest has to run
  // before each attempt is encoded.
  const std::vector<std::uint8_t> wire = MbapFromRtu(
      frame.Memory(), static_cast<std::size_t>(std::max(frame.Size(), 2)), transactionId_);
  // Checked before the copy, so `out` is untouched when the frame does not fit.
  if (static_cast<std::int32_t>(wire.size()) > outSize)
    throw EModbusError(SFailedToEncodeFrame);
  std::memcpy(out, wire.data(), wire.size());
  return static_cast<std::int32_t>(wire.size());
}

void TMbapFormat::Decode(const std::uint8_t *wire, std::int32_t length,
                         TModbusBuffer &frame) const {
  if (!DecodeReceived(wire, length, frame))
    throw EModbusError(SFailedToDecodeFrame);
}

bool TMbapFormat::DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                                 TModbusBuffer &frame) const {
  // Emptied first, so a false return leaves an empty frame rather than the previous reply.
  frame.SetSize(0);
  if (length < 1)
    return true;
  const TMbapFrame parsed = ParseMbapFrame(wire, static_cast<std::size_t>(length));
  // The length must match exactly: a valid frame with even one byte behind it is refused.
  if (parsed.Status != TMbapParse::mpComplete || parsed.FrameLength != std::size_t(length))
    return false;
  const std::vector<std::uint8_t> rtu = RtuFromMbap(wire, parsed.FrameLength);
  // The RTU form is 4 bytes shorter than the wire form (6 header bytes go, 2 CRC bytes come): 12
  // wire bytes need a capacity of 8.
  if (static_cast<std::int32_t>(rtu.size()) > frame.Capacity())
    return false;
  std::memcpy(frame.Memory(), rtu.data(), rtu.size());
  frame.SetSize(static_cast<std::int32_t>(rtu.size()));
  frame.Seek(bsBegin);
  return true;
}

// A frame that is incomplete or invalid is never taken for an earlier answer, and a negative
// length counts as nothing received.
bool TMbapFormat::AnswersEarlierRequest(const std::uint8_t *wire, std::int32_t length) const {
  const TMbapFrame parsed = ParseMbapFrame(wire, static_cast<std::size_t>(std::max(length, 0)));
  return parsed.Status == TMbapParse::mpComplete && parsed.Header.TransactionId != transactionId_;
}

TWireFrameView TMbapFormat::View(std::span<const std::uint8_t> wire) const {
  TWireFrameView view;
  const TMbapFrame parsed = ParseMbapFrame(wire.data(), wire.size());
  if (parsed.Status != TMbapParse::mpComplete || parsed.FrameLength != wire.size())
    return view;
  view.Whole = true;
  view.Rtu = RtuFromMbap(wire.data(), wire.size());
  return view;
}

std::optional<std::uint8_t> TMbapFormat::Address(std::span<const std::uint8_t> wire) const {
  // Needs the seven header bytes only; protocol and length are not judged, so a damaged or partial
  // frame still tells its unit id.
  if (wire.size() < MbapHeaderSize)
    return std::nullopt;
  return wire[MbapHeaderSize - 1];
}

TFrameScan TMbapFormat::Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) {
  TFrameScan scan;
  scan.Held = held + added;
  const TMbapFrame parsed = ParseMbapFrame(buffer, static_cast<std::size_t>(scan.Held));
  switch (parsed.Status) {
  case TMbapParse::mpComplete:
    scan.State = TFrameScan::fsComplete;
    // May be less than Held when bytes of a further frame came along.
    scan.Length = static_cast<std::int32_t>(parsed.FrameLength);
    break;
  case TMbapParse::mpInvalid:
    scan.State = TFrameScan::fsBroken;
    break;
  case TMbapParse::mpNeedMore:
    scan.WaitForRest = true; // TCP may hold the rest back for any time
    break;
  }
  return scan;
}

} // namespace modbus
