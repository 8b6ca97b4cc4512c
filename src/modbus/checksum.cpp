// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/checksum.h"

#include <array>

namespace modbus {

namespace {

// Table-driven CRC: entry i is i run through eight reflected shift/XOR steps, so each byte costs
// one lookup. Built by the compiler, hence read-only before any connection can open.
constexpr std::array<std::uint16_t, 256> MakeCRCTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1u) ? (value >> 1) ^ 0xA001u : value >> 1;
    table[i] = static_cast<std::uint16_t>(value);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> CRCTable = MakeCRCTable();
static_assert(CRCTable[1] == 0xC0C1 && CRCTable[255] == 0x4040, "Modbus CRC table");

std::span<const std::uint8_t> BeforePosition(const TModbusBuffer &buffer) {
  return {buffer.Memory(), static_cast<std::size_t>(buffer.Position())};
}

} // namespace

std::uint16_t CRC16(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t b : bytes)
    crc = static_cast<std::uint16_t>(CRCTable[(crc ^ b) & 0xFF] ^ (crc >> 8));
  return crc;
}

void AppendCRC16(std::vector<std::uint8_t> &frame) {
  const std::uint16_t crc = CRC16(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

std::uint8_t LRC(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes)
    sum = static_cast<std::uint8_t>(sum + b);
  return static_cast<std::uint8_t>(-sum);
}

std::uint16_t ComputeCRC16(const TModbusBuffer &buffer) {
  return CRC16(BeforePosition(buffer));
}

std::uint8_t ComputeLRC(const TModbusBuffer &buffer) {
  return LRC(BeforePosition(buffer));
}

} // namespace modbus
