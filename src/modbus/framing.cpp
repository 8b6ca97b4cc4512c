// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/framing.h"

#include <algorithm>
#include <cstring>

#include "modbus/checksum.h"
#include "modbus/modbus_client.h"
#include "modbus/modbus_error.h"

namespace modbus {

namespace {

// Converts frames between their binary form in a TModbusBuffer and the bytes on the wire, as RTU
// or ASCII by the transmission mode. For sending, the checksum is appended after the rest of the
// frame and EncodeFrame then writes the wire form. For receiving, the wire bytes are decoded
// first, and the checks on size, checksum, address and function code work on the binary result.
// Several of these checks move the buffer's position, so a caller must set it again before reading
// on.
constexpr char HexDigits[] = "0123456789ABCDEF";

// The wire alphabet is uppercase hex; nothing else is validated here because a wrong digit only
// produces a wrong byte, which the LRC check then rejects.
std::uint8_t HexValue(std::uint8_t c) {
  // 'A' is 65 and gives 10; '7' is 55 and gives 7.
  return static_cast<std::uint8_t>(c > 0x40 ? c - 55 : c - 48);
}

} // namespace

void TModbusFraming::WriteAddress(const TModbusClient *client, TModbusBuffer &buffer) const {
  buffer.WriteByte(client != nullptr ? client->ServerAddress() : 0);
}

// The checksum covers the bytes before the current position, so the position must stand at the end
// of the frame's data.
void TModbusFraming::AppendChecksum(TModbusBuffer &buffer) const {
  if (transmissionMode_ == tmRTU)
    buffer.WriteWordLE(ComputeCRC16(buffer));
  else
    buffer.WriteByte(ComputeLRC(buffer));
}

std::int32_t TModbusFraming::EncodeFrame(const TModbusBuffer &buffer, std::uint8_t *out,
                                         std::int32_t outSize) const {
  const std::int32_t size = buffer.Size();
  if (size == 0)
    return 0;
  const std::uint8_t *bytes = buffer.Memory();
  if (transmissionMode_ == tmRTU) {
    if (size > outSize)
      throw EModbusError(SFailedToEncodeFrame);
    std::memcpy(out, bytes, static_cast<std::size_t>(size));
    return size;
  }
  // Two digits per byte plus colon, CR and LF: 8 bytes need 19 characters.
  const std::int32_t length = 2 * size + 3;
  if (outSize < length)
    throw EModbusError(SFailedToEncodeFrame);
  std::uint8_t *p = out;
  *p++ = ':';
  for (std::int32_t i = 0; i < size; ++i) {
    *p++ = static_cast<std::uint8_t>(HexDigits[bytes[i] >> 4]);
    *p++ = static_cast<std::uint8_t>(HexDigits[bytes[i] & 0x0F]);
  }
  *p++ = '\r';
  *p = '\n';
  return length;
}

void TModbusFraming::DecodeFrame(const std::uint8_t *wire, std::int32_t length,
                                 TModbusBuffer &buffer) const {
  // Emptied first, so a refused frame does not leave the previous one in the buffer.
  buffer.SetSize(0);
  if (length < 1)
    return;
  if (transmissionMode_ == tmRTU) {
    if (length > buffer.Capacity())
      throw EModbusError(SFailedToDecodeFrame);
    std::memcpy(buffer.Memory(), wire, static_cast<std::size_t>(length));
    buffer.SetSize(length);
    buffer.Seek(bsBegin);
    return;
  }
  if (length <= 3)
    throw EAssertionFailed(SAssertSizeTooSmall);
  // Three framing characters plus digit pairs make an odd length; an even one means half a byte is
  // missing or extra.
  if (length % 2 == 0)
    throw EAssertionFailed(SAssertSizeNotOdd);
  if (wire[0] != ':')
    throw EAssertionFailed(SAssertColonMissing);
  if (wire[length - 2] != '\r')
    throw EAssertionFailed(SAssertCRMissing);
  if (wire[length - 1] != '\n')
    throw EAssertionFailed(SAssertLFMissing);
  const std::int32_t n = (length - 3) / 2;
  if (n > buffer.Capacity())
    throw EModbusError(SFailedToDecodeFrame);
  std::uint8_t *bytes = buffer.Memory();
  // Byte i has its digits at 1 + 2i and 2 + 2i, past the colon: "3A" gives 3 * 16 + 10 = 58.
  for (std::int32_t i = 0; i < n; ++i)
    bytes[i] =
        static_cast<std::uint8_t>(HexValue(wire[1 + 2 * i]) * 16 + HexValue(wire[2 + 2 * i]));
  buffer.SetSize(n);
  buffer.Seek(bsBegin);
}

bool TModbusFraming::DecodeReceivedFrame(const std::uint8_t *wire, std::int32_t length,
                                         TModbusBuffer &buffer) const {
  buffer.SetSize(0);
  if (length < 1)
    return true; // nothing came: an empty frame, as DecodeFrame makes of it
  if (transmissionMode_ == tmRTU) {
    if (length > buffer.Capacity())
      return false;
  } else {
    // Tests beforehand what DecodeFrame would raise on, so a garbled read ends in false instead of
    // an exception.
    const bool wellFormed = length > 3 && length % 2 == 1 && wire[0] == ':' &&
                            wire[length - 2] == '\r' && wire[length - 1] == '\n';
    if (!wellFormed || (length - 3) / 2 > buffer.Capacity())
      return false;
  }
  DecodeFrame(wire, length, buffer);
  return true;
}

bool TModbusFraming::VerifyChecksum(TModbusBuffer &buffer) const {
  buffer.Seek(bsEnd);
  if (transmissionMode_ == tmRTU) {
    buffer.Seek(bsBackWord);
    return ComputeCRC16(buffer) == buffer.ReadWordLE();
  }
  buffer.Seek(bsBackByte);
  return ComputeLRC(buffer) == buffer.ReadByte();
}

bool TModbusFraming::IsCompleteFrame(TModbusBuffer &buffer) const {
  const TFrameLimits &limits = Limits();
  // A client receives replies and the other side requests, so in RTU mode the minimum is 5 or 4
  // bytes.
  const std::int32_t minimum =
      connectionMode_ == cmClient ? limits.MinReplySize : limits.MinRequestSize;
  // Size is tested first, so the checksum is looked for only in a frame long enough to hold one.
  return buffer.Size() >= minimum && VerifyChecksum(buffer);
}

std::uint8_t TModbusFraming::GetFrameAddress(TModbusBuffer &buffer) const {
  buffer.Seek(bsBegin);
  return buffer.ReadByte();
}

std::uint8_t TModbusFraming::GetFunctionCode(TModbusBuffer &buffer) const {
  buffer.SetPosition(1);
  return buffer.ReadByte();
}

bool TModbusFraming::IsMatchingReply(TModbusBuffer &request, TModbusBuffer &reply) const {
  // An exception reply sets the top bit of the function code; masking it lets 83 hex still match a
  // request for function 3.
  return GetFrameAddress(request) == GetFrameAddress(reply) &&
         GetFunctionCode(request) == (GetFunctionCode(reply) & 0x7F);
}

bool TModbusFraming::IsExceptionReply(TModbusBuffer &reply) const {
  return reply.Size() == Limits().MinReplySize && GetFunctionCode(reply) > 0x80;
}

void TModbusFraming::GetExceptionCode(TModbusBuffer &reply, TTransactionInfo &info) const {
  reply.SetPosition(2);
  const std::uint8_t code = reply.ReadByte();
  info.ExceptionCode = code;
  // Codes above 8 are kept only in ExceptionCode: 11 leaves ServerException at 0.
  info.ServerException = code <= 8 ? code : 0;
}

bool TModbusFraming::IsEchoOf(const TModbusBuffer &request, const TModbusBuffer &reply) const {
  const auto req = request.Bytes();
  const auto rep = reply.Bytes();
  // Only the front of the reply is compared, so bytes after the echo do not matter. The size test
  // keeps std::equal from reading past a shorter reply.
  return rep.size() >= req.size() && std::equal(req.begin(), req.end(), rep.begin());
}

} // namespace modbus
