// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/rtu_format.h"

#include <cstring>

#include "modbus/checksum.h"
#include "modbus/modbus_error.h"
#include "modbus/rtu_reply_sizer.h"

namespace modbus {

// Moves RTU frames between the link's buffer and the wire byte for byte, with the CRC as their
// only closing mark. BeginFrame stores the request's length and the end rule, which each Scan then
// uses to tell whether the reply is complete, so it must run before the first Scan of a reply.
// Unfinished settles what the held bytes count for when no complete frame was found.
void AppendCrc(TModbusBuffer &frame) {
  frame.WriteWordLE(ComputeCRC16(frame));
}

bool VerifyCrc(TModbusBuffer &frame) {
  frame.Seek(bsEnd);
  frame.Seek(bsBackWord);
  return ComputeCRC16(frame) == frame.ReadWordLE();
}

std::int32_t TRtuFormat::Encode(const TModbusBuffer &frame, std::uint8_t *out,
                                std::int32_t outSize) const {
  const std::int32_t size = frame.Size();
  // An empty frame returns before the size check and leaves the output untouched.
  if (size == 0)
    return 0;
  if (size > outSize)
    throw EModbusError(SFailedToEncodeFrame);
  std::memcpy(out, frame.Memory(), static_cast<std::size_t>(size));
  return size;
}

void TRtuFormat::Decode(const std::uint8_t *wire, std::int32_t length, TModbusBuffer &frame) const {
  // Cleared first, so that a length below 1 or the throw below leaves an empty frame, not the
  // previous one.
  frame.SetSize(0);
  if (length < 1)
    return;
  if (length > frame.Capacity())
    throw EModbusError(SFailedToDecodeFrame);
  std::memcpy(frame.Memory(), wire, static_cast<std::size_t>(length));
  frame.SetSize(length);
  frame.Seek(bsBegin);
}

bool TRtuFormat::DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                                TModbusBuffer &frame) const {
  // Checked ahead of Decode, so that too many received bytes give false instead of its exception.
  if (length > frame.Capacity()) {
    frame.SetSize(0);
    return false;
  }
  Decode(wire, length, frame);
  return true;
}

TWireFrameView TRtuFormat::View(std::span<const std::uint8_t> wire) const {
  TWireFrameView view;
  view.Rtu.assign(wire.begin(), wire.end());
  // Four bytes are the least a frame can have: address, function and two of CRC.
  view.Whole = wire.size() >= 4 && CRC16(wire) == 0; // CRC over frame and CRC: 0
  return view;
}

std::optional<std::uint8_t> TRtuFormat::Address(std::span<const std::uint8_t> wire) const {
  if (wire.empty())
    return std::nullopt;
  return wire[0];
}

void TRtuFormat::BeginFrame(std::size_t requestLength, bool endsByLength) {
  requestLength_ = requestLength;
  endsByLength_ = endsByLength;
}

TFrameScan TRtuFormat::Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) {
  TFrameScan scan;
  scan.Held = held + added;
  if (!endsByLength_)
    return scan; // the silence ends it
  const int length = RtuReplyLength(buffer, static_cast<std::size_t>(scan.Held), requestLength_);
  const bool sized = length > 0;
  // A register reply with byte count 4 is 3 + 4 + 2 = 9 bytes long: with 7 held it is unfinished,
  // with 11 held the CRC covers the first 9 and Length leaves out the other 2.
  if (sized && scan.Held >= length &&
      CRC16({buffer, static_cast<std::size_t>(length)}) == 0) { // CRC over frame and CRC: 0
    scan.State = TFrameScan::fsComplete;
    scan.Length = length;
    return scan;
  }
  // Not all in yet on a stream: TCP may hold the rest back for any time. Else the silence
  // rule: unsizable, a bad CRC at the sized length, or a gap inside a serial frame.
  scan.WaitForRest = Stream() && (length == ReplyNeedsMoreBytes || (sized && scan.Held < length));
  return scan;
}

TReceived TRtuFormat::Unfinished(std::int32_t held, bool readFailed) const {
  if (readFailed)
    return {};
  return {held, true};
}

void TRtuOverTcpFormat::BeginFrame(std::size_t requestLength, bool) {
  // The caller's flag is ignored: even when it is false, Scan goes by the reply's length.
  TRtuFormat::BeginFrame(requestLength, true);
}

} // namespace modbus
