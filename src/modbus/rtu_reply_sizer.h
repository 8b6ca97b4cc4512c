// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The length of an RTU reply told from its first bytes: lets a reply end as soon as it is all
// in, where TCP cuts frames anywhere or the silence after a frame would cost a wait.

#include <cstddef>
#include <cstdint>

namespace modbus {

// What the first bytes of a reply say about its length.
inline constexpr int ReplyNeedsMoreBytes = 0; // too few bytes yet to tell
inline constexpr int ReplyLengthUnknown = -1; // the function's reply has no length in its header

// Returns the whole length of the RTU reply (address to CRC) that starts with `count` bytes at
// `bytes`, ReplyNeedsMoreBytes, or ReplyLengthUnknown (also for a length beyond an RTU frame's
// 256 bytes). `requestLength` is the request's length, since a diagnostics reply (function 8)
// echoes its request; 0 when not known.
int RtuReplyLength(const std::uint8_t *bytes, std::size_t count, std::size_t requestLength = 0);

} // namespace modbus
