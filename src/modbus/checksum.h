// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two Modbus serial checksums.

#include <cstdint>
#include <span>
#include <vector>

#include "modbus/modbus_buffer.h"

namespace modbus {

// Returns the Modbus CRC-16 (initial FFFF, reflected polynomial A001) of `bytes`.
std::uint16_t CRC16(std::span<const std::uint8_t> bytes);
// Returns the Modbus LRC (two's complement of the 8-bit sum) of `bytes`.
std::uint8_t LRC(std::span<const std::uint8_t> bytes);
// Appends the CRC-16 of `frame`, low byte first as RTU sends it.
void AppendCRC16(std::vector<std::uint8_t> &frame);

// Return the checksum over the buffer's bytes 0 .. Position - 1.
std::uint16_t ComputeCRC16(const TModbusBuffer &buffer);
std::uint8_t ComputeLRC(const TModbusBuffer &buffer);

} // namespace modbus
