// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/framing.h"

#include <algorithm>

#include "modbus/bound_client.h"

namespace modbus {

void TModbusFraming::WriteAddress(const TBoundClient *client, TModbusBuffer &buffer) const {
  buffer.WriteByte(client != nullptr ? client->ServerAddress() : 0);
}

void TModbusFraming::AppendChecksum(TModbusBuffer &buffer) const {
  Format().AppendChecksum(buffer);
}

std::int32_t TModbusFraming::EncodeFrame(const TModbusBuffer &buffer, std::uint8_t *out,
                                         std::int32_t outSize) const {
  return Format().Encode(buffer, out, outSize);
}

void TModbusFraming::DecodeFrame(const std::uint8_t *wire, std::int32_t length,
                                 TModbusBuffer &buffer) const {
  Format().Decode(wire, length, buffer);
}

bool TModbusFraming::DecodeReceivedFrame(const std::uint8_t *wire, std::int32_t length,
                                         TModbusBuffer &buffer) const {
  return Format().DecodeReceived(wire, length, buffer);
}

bool TModbusFraming::VerifyChecksum(TModbusBuffer &buffer) const {
  return Format().VerifyChecksum(buffer);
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
  return GetFrameAddress(request) == GetFrameAddress(reply) &&
         GetFunctionCode(request) == (GetFunctionCode(reply) & ~ExceptionFunctionBit);
}

bool TModbusFraming::IsExceptionReply(TModbusBuffer &reply) const {
  return reply.Size() == Limits().MinReplySize && GetFunctionCode(reply) > ExceptionFunctionBit;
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
