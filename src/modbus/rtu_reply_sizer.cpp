// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/rtu_reply_sizer.h"

#include "modbus/modbus_types.h"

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
  if (function & ExceptionFunctionBit)
    return 3 + Crc; // address, function, exception code
  switch (function) {
  case fnReadCoils: // coils, discrete inputs, registers: address, function, byte count, data
  case fnReadDiscreteInputs:
  case fnReadHoldingRegisters:
  case fnReadInputRegisters:
  case fnGetCommEventLog:
  case fnReportServerIdentification:
  case fnReadFileRecord:
  case fnWriteFileRecord:
  case fnReadWriteMultipleRegisters:
    if (count < 3)
      return ReplyNeedsMoreBytes;
    return Bounded(3 + bytes[2] + Crc);
  case fnWriteSingleCoil: // single and multiple writes echo the address and the value or count
  case fnWriteSingleRegister:
  case fnGetCommEventCounter: // comm event counter: status, count
  case fnWriteMultipleCoils:
  case fnWriteMultipleRegisters:
    return 6 + Crc;
  case fnReadExceptionStatus: // exception status: one byte
    return 3 + Crc;
  case fnMaskWriteSingleRegister: // mask write: address, AND mask, OR mask
    return 8 + Crc;
  case fnDiagnostics: // diagnostics: the sub-function and data as long as the request's
    return requestLength >= 4 + Crc ? Bounded(static_cast<int>(requestLength)) : ReplyLengthUnknown;
  case fnReadFifoQueue: // FIFO queue: a two-byte byte count
    if (count < 4)
      return ReplyNeedsMoreBytes;
    return Bounded(4 + ((bytes[2] << 8) | bytes[3]) + Crc);
  default:
    return ReplyLengthUnknown;
  }
}

} // namespace modbus
