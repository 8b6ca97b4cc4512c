// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Value types shared by every part of the Modbus link.

#include <array>
#include <cstdint>
#include <vector>

namespace modbus {

// One Modbus register: unsigned 16 bits, big-endian on the wire.
using Word = std::uint16_t;
// A block of registers, indexed from the block's first register.
using TRegValues = std::vector<Word>;
// Coils and discrete inputs, value i is bit (i mod 8) of byte (i div 8) on the wire.
using TBitValues = std::vector<bool>;
// The raw bytes of a "report server identification" reply.
using TServerIdentificationData = std::vector<std::uint8_t>;
// The eight exception status outputs, bit 0 first.
using TExceptionStatusValues = std::array<bool, 8>;

// Unit addresses: 0 is the broadcast, 1..247 the servers (248..255 are reserved).
inline constexpr std::uint8_t BroadcastAddress = 0;
inline constexpr std::uint8_t MinServerAddress = 1;
inline constexpr std::uint8_t MaxServerAddress = 247;

// Function codes (the byte after the address); an exception reply sets ExceptionFunctionBit.
enum TFunctionCode : std::uint8_t {
  fnReadCoils = 0x01,
  fnReadDiscreteInputs = 0x02,
  fnReadHoldingRegisters = 0x03,
  fnReadInputRegisters = 0x04,
  fnWriteSingleCoil = 0x05,
  fnWriteSingleRegister = 0x06,
  fnReadExceptionStatus = 0x07,
  fnDiagnostics = 0x08,
  fnGetCommEventCounter = 0x0B,
  fnGetCommEventLog = 0x0C,
  fnWriteMultipleCoils = 0x0F,
  fnWriteMultipleRegisters = 0x10,
  fnReportServerIdentification = 0x11,
  fnReadFileRecord = 0x14,
  fnWriteFileRecord = 0x15,
  fnMaskWriteSingleRegister = 0x16,
  fnReadWriteMultipleRegisters = 0x17,
  fnReadFifoQueue = 0x18,
};
inline constexpr std::uint8_t ExceptionFunctionBit = 0x80;

// Serial framing: binary with CRC-16, or hexadecimal text between ':' and CR LF with LRC.
enum TTransmissionMode : std::uint8_t { tmRTU, tmASCII };

// A connection either asks (client, the mode this system uses) or answers (server).
enum TConnectionMode : std::uint8_t { cmClient, cmServer };

} // namespace modbus
