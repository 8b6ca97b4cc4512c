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

// Serial framing: binary with CRC-16, or hexadecimal text between ':' and CR LF with LRC.
enum TTransmissionMode : std::uint8_t { tmRTU, tmASCII };

// A connection either asks (client, the mode this system uses) or answers (server).
enum TConnectionMode : std::uint8_t { cmClient, cmServer };

} // namespace modbus
