// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/gateway/mbap_gateway.h"

namespace fleet {

namespace {
// Converts between Modbus TCP bytes and requests for the RTU line, without keeping state: an
// unfinished request stays in the caller's stream. TakeMbapRequest yields a request, Translate
// turns its PDU into a line request or an exception, ReplyPdu makes a PDU of the line's reply, and
// MbapFrame puts the header on it. 16-bit fields travel high byte first. Word16 does not check
// bounds, so sizes are tested before it is called.
std::uint16_t Word16(const TBytes &b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
void Put16(TBytes &b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
}
constexpr std::size_t kHeader = 7; // transaction 2, protocol 2, length 2, unit 1
} // namespace

TTakeResult TakeMbapRequest(TBytes &stream, TMbapRequest &out) {
  // Six bytes reach to the end of the length field, enough to reject bad framing before the rest
  // arrives.
  if (stream.size() < 6)
    return TTakeResult::trNeedMore;
  const std::uint16_t protocol = Word16(stream, 2);
  const std::uint16_t length = Word16(stream, 4); // unit id + PDU
  // 253 bytes of PDU at most, plus the unit id.
  if (protocol != 0 || length < 2 || length > 254)
    return TTakeResult::trBad;
  // The length counts from the unit id on, so a length of 6 means 12 bytes in all: 7 of header and
  // 5 of PDU. Until they are there, neither `stream` nor `out` is changed.
  if (stream.size() < 6u + length)
    return TTakeResult::trNeedMore;
  out.TransactionId = Word16(stream, 0);
  out.Unit = stream[6];
  out.Pdu.assign(stream.begin() + kHeader, stream.begin() + 6 + length);
  stream.erase(stream.begin(), stream.begin() + 6 + length);
  return TTakeResult::trTaken;
}

TBytes MbapFrame(std::uint16_t transactionId, std::uint8_t unit, const TBytes &pdu) {
  TBytes f;
  f.reserve(kHeader + pdu.size());
  Put16(f, transactionId);
  Put16(f, 0);
  // The unit id counts towards the length: a 5-byte PDU gives 6.
  Put16(f, static_cast<std::uint16_t>(pdu.size() + 1));
  f.push_back(unit);
  f.insert(f.end(), pdu.begin(), pdu.end());
  return f;
}

TBytes ExceptionPdu(std::uint8_t function, std::uint8_t code) {
  return {static_cast<std::uint8_t>(function | 0x80), code};
}

TGatewayDecision Translate(const TMbapRequest &req, bool writesAllowed) {
  TGatewayDecision d;
  const TBytes &p = req.Pdu;
  const std::uint8_t fn = p.empty() ? 0 : p[0];
  // Leaves d.Request empty, which is how the caller tells an immediate answer from a request for
  // the line.
  const auto answer = [&](std::uint8_t code) {
    d.Answer = ExceptionPdu(fn, code);
    return d;
  };
  if (req.Unit == 0)
    return answer(kExPathUnavailable);
  line::TRequest r;
  r.Address = req.Unit;
  switch (fn) {
  case 0x03:
    if (p.size() != 5)
      return answer(kExIllegalValue);
    r.Kind = line::TRequestKind::rkReadHoldingRegisters;
    r.Start = Word16(p, 1);
    r.Count = Word16(p, 3);
    // 125 registers make 250 data bytes, which with function and byte count stay within the
    // 253-byte PDU.
    if (r.Count < 1 || r.Count > 125)
      return answer(kExIllegalValue);
    break;
  case 0x06:
    // Tested before the size, so a write that is not allowed gets exception 1 however its body
    // looks.
    if (!writesAllowed)
      return answer(kExIllegalFunction);
    if (p.size() != 5)
      return answer(kExIllegalValue);
    r.Kind = line::TRequestKind::rkWriteSingleRegister;
    r.Start = Word16(p, 1);
    r.Count = 1;
    r.Values = {Word16(p, 3)};
    break;
  case 0x10: {
    if (!writesAllowed)
      return answer(kExIllegalFunction);
    if (p.size() < 6)
      return answer(kExIllegalValue);
    r.Kind = line::TRequestKind::rkWriteMultipleRegisters;
    r.Start = Word16(p, 1);
    r.Count = Word16(p, 3);
    const std::size_t bytes = p[5];
    // The count, the byte count and the real size must agree, which keeps the loop below inside
    // the PDU: 2 registers need bytes = 4 and a PDU of 10.
    if (r.Count < 1 || r.Count > 123 || bytes != 2u * r.Count || p.size() != 6 + bytes)
      return answer(kExIllegalValue);
    for (std::size_t i = 0; i < r.Count; ++i)
      r.Values.push_back(Word16(p, 6 + 2 * i));
    break;
  }
  default:
    return answer(kExIllegalFunction);
  }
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
  if (function == 0x03) {
    // Counts bytes, not registers: 3 values give 6.
    pdu.push_back(static_cast<std::uint8_t>(2 * reply.Values.size()));
    for (auto v : reply.Values)
      Put16(pdu, v);
  } else if (function == 0x06) {
    Put16(pdu, reply.Start);
    Put16(pdu, reply.Values.empty() ? 0 : reply.Values[0]);
  } else {
    // Function 16 is answered with start and count only, not with the values written.
    Put16(pdu, reply.Start);
    Put16(pdu, reply.Count);
  }
  return pdu;
}

} // namespace fleet
