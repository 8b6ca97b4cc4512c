// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/rtu_reply_sizer.h"

namespace modbus {

namespace {

constexpr int MaxRtuFrame = 256;
constexpr int Crc = 2;

int Bounded(int length) {
  return length <= MaxRtuFrame ? length : ReplyLengthUnknown;
}

} // namespace

int RtuReplyLength(const std::uint8_t *bytes, std::size_t count, std::size_t requestLength) {
  if (count < 2)
    return ReplyNeedsMoreBytes;
  const std::uint8_t function = bytes[1];
  if (function & 0x80)
    return 3 + Crc; // address, function, exception code
  switch (function) {
  case 0x01: // coils, discrete inputs, registers: address, function, byte count, data
  case 0x02:
  case 0x03:
  case 0x04:
  case 0x0C: // comm event log
  case 0x11: // report server id
  case 0x14: // file records
  case 0x15:
  case 0x17: // read/write registers
    if (count < 3)
      return ReplyNeedsMoreBytes;
    return Bounded(3 + bytes[2] + Crc);
  case 0x05: // single and multiple writes echo the address and the value or count
  case 0x06:
  case 0x0B: // comm event counter: status, count
  case 0x0F:
  case 0x10:
    return 6 + Crc;
  case 0x07: // exception status: one byte
    return 3 + Crc;
  case 0x16: // mask write: address, AND mask, OR mask
    return 8 + Crc;
  case 0x08: // diagnostics: the sub-function and data as long as the request's
    return requestLength >= 4 + Crc ? Bounded(static_cast<int>(requestLength)) : ReplyLengthUnknown;
  case 0x18: // FIFO queue: a two-byte byte count
    if (count < 4)
      return ReplyNeedsMoreBytes;
    return Bounded(4 + ((bytes[2] << 8) | bytes[3]) + Crc);
  default:
    return ReplyLengthUnknown;
  }
}

} // namespace modbus
