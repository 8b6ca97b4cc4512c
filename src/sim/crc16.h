// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

// Modbus RTU CRC-16 (polynomial 0xA001 reflected, initial 0xFFFF); on the wire low byte first.
uint16_t Crc16(const uint8_t *data, size_t size);

} // namespace sim
