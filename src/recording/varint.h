// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zigzag LEB128 varints the samples are stored in: a value n is (n << 1) ^ (n >> 63) in
// groups of 7 bits, lowest first, the high bit set on every byte but the last. Small values of
// either sign take one byte.

#include <cstdint>
#include <string>

namespace recording {

inline std::uint64_t Zigzag(std::uint64_t value) {
  return (value << 1) ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(value) >> 63);
}

inline std::uint64_t Unzigzag(std::uint64_t z) {
  return (z >> 1) ^ (~(z & 1) + 1);
}

inline void PutVarint(std::string &bytes, std::uint64_t z) {
  while (z >= 0x80) {
    bytes.push_back(static_cast<char>((z & 0x7F) | 0x80));
    z >>= 7;
  }
  bytes.push_back(static_cast<char>(z));
}

// Reads one varint at `at` (a month of history is millions of them: inline, and the one-byte
// case first); false when the bytes end inside it or it runs past 64 bits.
inline bool GetVarint(const std::uint8_t *&at, const std::uint8_t *end, std::uint64_t &z) {
  if (at == end)
    return false;
  z = *at++;
  if (!(z & 0x80))
    return true;
  z &= 0x7F;
  for (unsigned shift = 7;; shift += 7) {
    if (at == end || shift > 63)
      return false;
    const std::uint8_t byte = *at++;
    z |= std::uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80))
      return true;
  }
}

} // namespace recording
