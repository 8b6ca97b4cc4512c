// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/gateway/mbap_gateway.h"

namespace fleet {

namespace {
// Reads a big-endian word, the Modbus byte order: 0x01 0x2C gives 300. It checks no length, so
// callers test the PDU size first.
std::uint16_t Word16(const TBytes &b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
void Put16(TBytes &b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
} // namespace

TTakeResult TakeMbapRequest(TBytes &stream, TMbapRequest &out) {
  const modbus::TMbapFrame frame = modbus::ParseMbapFrame(stream.data(), stream.size());
  if (frame.Status == modbus::TMbapParse::mpInvalid)
    return TTakeResult::trBad;
  if (frame.Status == modbus::TMbapParse::mpNeedMore)
    return TTakeResult::trNeedMore;
  out.TransactionId = frame.Header.TransactionId;
  out.Unit = frame.Header.UnitId;
  // FrameLength counts from the start of the header, so these bounds give the PDU alone. The copy
  // must come before the erase, which brings any following request to the front for the next call.
  out.Pdu.assign(stream.begin() + modbus::MbapHeaderSize, stream.begin() + frame.FrameLength);
  stream.erase(stream.begin(), stream.begin() + frame.FrameLength);
  return TTakeResult::trTaken;
}

TBytes ExceptionPdu(std::uint8_t function, std::uint8_t code) {
  return {static_cast<std::uint8_t>(function | modbus::ExceptionFunctionBit), code};
}

TGatewayDecision Translate(const TMbapRequest &req, bool writesAllowed) {
  TGatewayDecision d;
  const TBytes &p = req.Pdu;
  const std::uint8_t fn = p.empty() ? 0 : p[0];
  const auto answer = [&](std::uint8_t code) {
    d.Answer = ExceptionPdu(fn, code);
    return d;
  };
  if (req.Unit == 0)
    return answer(kExPathUnavailable);
  line::TRequest r;
  r.Address = req.Unit;
  switch (fn) {
  case modbus::fnReadHoldingRegisters:
    // One byte of function, two of start and two of count. The exact size also keeps both Word16
    // reads below inside the PDU.
    if (p.size() != 5)
      return answer(kExIllegalValue);
    r.Kind = line::TRequestKind::rkReadHoldingRegisters;
    r.Start = Word16(p, 1);
    r.Count = Word16(p, 3);
    if (r.Count < 1 || r.Count > 125)
      return answer(kExIllegalValue);
    break;
  case modbus::fnWriteSingleRegister:
    // Tested before the size, so with writes off even a malformed write gets exception 1, not 3.
    if (!writesAllowed)
      return answer(kExIllegalFunction);
    if (p.size() != 5)
      return answer(kExIllegalValue);
    r.Kind = line::TRequestKind::rkWriteSingleRegister;
    r.Start = Word16(p, 1);
    r.Count = 1;
    r.Values = {Word16(p, 3)};
    break;
  case modbus::fnWriteMultipleRegisters: {
    if (!writesAllowed)
      return answer(kExIllegalFunction);
    if (p.size() < 6)
      return answer(kExIllegalValue);
    r.Kind = line::TRequestKind::rkWriteMultipleRegisters;
    r.Start = Word16(p, 1);
    r.Count = Word16(p, 3);
    const std::size_t bytes = p[5];
    // Two registers need a byte count of 4 and a PDU of 10 bytes: six fixed, four of data. The
    // size test keeps the loop below inside the PDU.
    if (r.Count < 1 || r.Count > 123 || bytes != 2u * r.Count || p.size() != 6 + bytes)
      return answer(kExIllegalValue);
    for (std::size_t i = 0; i < r.Count; ++i)
      r.Values.push_back(Word16(p, 6 + 2 * i));
    break;
  }
  default:
    return answer(kExIllegalFunction);
  }
  // Whatever CheckRequest still objects to becomes exception 3; a request it passes goes into
  // d.Request and leaves Answer empty.
  if (!line::CheckRequest(r).empty())
    return answer(kExIllegalValue);
  d.Request = std::move(r);
  return d;
}

TBytes ReplyPdu(std::uint8_t function, const line::TReply &reply) {
  switch (reply.Info.ReplyStatus) {
  case modbus::rsExceptionReply:
    return ExceptionPdu(function, reply.Info.ExceptionCode);
  case modbus::rsValidReply:
    break;
  default:
    return ExceptionPdu(function, kExTargetFailed);
  }
  TBytes pdu{function};
  if (function == modbus::fnReadHoldingRegisters) {
    pdu.push_back(static_cast<std::uint8_t>(2 * reply.Values.size()));
    for (auto v : reply.Values)
      Put16(pdu, v);
  } else if (function == modbus::fnWriteSingleRegister) {
    Put16(pdu, reply.Start);
    Put16(pdu, reply.Values.empty() ? 0 : reply.Values[0]);
  } else {
    // A multiple write is acknowledged by start and count, without the values. Any function but 3
    // and 6 lands here, so pass only those Translate forwards.
    Put16(pdu, reply.Start);
    Put16(pdu, reply.Count);
  }
  return pdu;
}

} // namespace fleet
