// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Modbus TCP application header (MBAP): transaction id, protocol 0, the length of what
// follows (unit id and PDU), unit id. The link keeps frames in their RTU form (address, PDU,
// CRC); these turn one into the other at the socket. z48d's gateway takes requests and writes
// its responses with the same functions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace modbus {

inline constexpr std::size_t MbapHeaderSize = 7;
// Unit id and the largest PDU.
inline constexpr std::uint16_t MbapMaxLength = 1 + 253;
// Header and the largest PDU.
inline constexpr std::size_t MbapMaxFrame = 6 + MbapMaxLength;

struct TMbapHeader {
  std::uint16_t TransactionId = 0;
  std::uint16_t ProtocolId = 0;
  std::uint16_t Length = 0; // unit id + PDU
  std::uint8_t UnitId = 0;
};

enum class TMbapParse : std::uint8_t {
  mpNeedMore, // fewer than a header's bytes, or the PDU is not all in yet
  mpInvalid,  // protocol not 0, or a length no Modbus frame has (under 2, over 254)
  mpComplete, // a whole frame of `FrameLength` bytes is in
};

struct TMbapFrame {
  TMbapParse Status = TMbapParse::mpNeedMore;
  TMbapHeader Header;
  std::size_t FrameLength = 0; // header + PDU, once the header is valid
};

// Looks at the `count` bytes received so far on a Modbus TCP socket (a request or a reply):
// the protocol and length are judged as soon as they are in (six bytes), so a stream that
// cannot be resynchronised is known without waiting for the unit id.
TMbapFrame ParseMbapFrame(const std::uint8_t *bytes, std::size_t count);

// Returns the MBAP header with `transactionId`, `unit` and the length of unit id and `pdu`,
// followed by `pdu`.
std::vector<std::uint8_t> MbapFrame(std::uint16_t transactionId, std::uint8_t unit,
                                    std::span<const std::uint8_t> pdu);

// Returns the MBAP frame for the RTU frame `rtu` (address, PDU, CRC; `count` at least 4):
// the address becomes the unit id and the CRC is left out.
std::vector<std::uint8_t> MbapFromRtu(const std::uint8_t *rtu, std::size_t count,
                                      std::uint16_t transactionId);
// Returns the RTU form (unit id as address, PDU, CRC computed) of a complete MBAP frame.
std::vector<std::uint8_t> RtuFromMbap(const std::uint8_t *frame, std::size_t frameLength);

} // namespace modbus
