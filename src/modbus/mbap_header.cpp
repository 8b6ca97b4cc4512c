// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/mbap_header.h"

#include "modbus/checksum.h"

namespace modbus {

namespace {

std::uint16_t Word16(const std::uint8_t *p) {
  // High byte first: 0x01 0x02 gives 258.
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void PutWord16(std::vector<std::uint8_t> &out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

} // namespace

TMbapFrame ParseMbapFrame(const std::uint8_t *bytes, std::size_t count) {
  TMbapFrame r;
  // Six bytes hold everything up to the length field. With fewer, the default status mpNeedMore
  // goes back and no header field is filled.
  if (count < MbapHeaderSize - 1)
    return r;
  r.Header.TransactionId = Word16(bytes);
  r.Header.ProtocolId = Word16(bytes + 2);
  r.Header.Length = Word16(bytes + 4);
  // A length of 0 or 65535 would leave the stream with no frame boundary to trust.
  if (r.Header.ProtocolId != 0 || r.Header.Length < 2 || r.Header.Length > MbapMaxLength) {
    r.Status = TMbapParse::mpInvalid;
    return r;
  }
  if (count < MbapHeaderSize)
    return r;
  r.Header.UnitId = bytes[6];
  // Length counts from the unit id on, so the six bytes before it are added: a length of 6 makes a
  // 12-byte frame, the largest length of 254 makes 260.
  r.FrameLength = 6 + std::size_t{r.Header.Length};
  r.Status = count >= r.FrameLength ? TMbapParse::mpComplete : TMbapParse::mpNeedMore;
  return r;
}

std::vector<std::uint8_t> MbapFrame(std::uint16_t transactionId, std::uint8_t unit,
                                    std::span<const std::uint8_t> pdu) {
  std::vector<std::uint8_t> out;
  out.reserve(MbapHeaderSize + pdu.size());
  PutWord16(out, transactionId);
  PutWord16(out, 0);
  // One more than the PDU for the unit id: a 5-byte PDU writes 6. The size is not checked here;
  // ParseMbapFrame accepts up to 253 PDU bytes.
  PutWord16(out, static_cast<std::uint16_t>(pdu.size() + 1));
  out.push_back(unit);
  out.insert(out.end(), pdu.begin(), pdu.end());
  return out;
}

std::vector<std::uint8_t> MbapFromRtu(const std::uint8_t *rtu, std::size_t count,
                                      std::uint16_t transactionId) {
  // An empty frame (only ever a caller's mistake) still goes as a bare header of length 0.
  if (count < 3) {
    std::vector<std::uint8_t> out;
    PutWord16(out, transactionId);
    PutWord16(out, 0);
    PutWord16(out, 0);
    return out;
  }
  // Leaves out the address and two CRC bytes: an 8-byte RTU frame has a 5-byte PDU and becomes 12
  // bytes on the wire.
  return MbapFrame(transactionId, rtu[0], {rtu + 1, count - 3});
}

std::vector<std::uint8_t> RtuFromMbap(const std::uint8_t *frame, std::size_t frameLength) {
  // Offset 6 is the unit id, which takes the place of the RTU address. The CRC must be computed
  // after this copy because it covers address and PDU. `frameLength` must be at least 6, as it is
  // for any frame ParseMbapFrame calls complete.
  std::vector<std::uint8_t> out(frame + 6, frame + frameLength);
  AppendCRC16(out);
  return out;
}

} // namespace modbus
