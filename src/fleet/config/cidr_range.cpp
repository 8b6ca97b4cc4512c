// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/config/cidr_range.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>

namespace fleet {

namespace {

// Fills 16 bytes (IPv4 as its mapped IPv6 form) and says whether it was IPv4.
bool ToBytes(std::string_view text, std::array<std::uint8_t, 16> &bytes, bool &v4) {
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string s(text);
  in_addr a4{};
  in6_addr a6{};
  if (inet_pton(AF_INET, s.c_str(), &a4) == 1) {
    bytes.fill(0);
    bytes[10] = bytes[11] = 0xFF;
    // inet_pton writes network byte order, so the first octet lands in byte 12 and prefixes can be
    // compared byte by byte from the left.
    std::memcpy(&bytes[12], &a4, 4);
    v4 = true;
    return true;
  }
  if (inet_pton(AF_INET6, s.c_str(), &a6) == 1) {
    std::memcpy(bytes.data(), &a6, 16);
    static constexpr std::uint8_t mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    v4 = std::memcmp(bytes.data(), mapped, 12) == 0;
    return true;
  }
  return false;
}

} // namespace

std::optional<TCidrRange> TCidrRange::Parse(std::string_view text) {
  TCidrRange r;
  const auto slash = text.find('/');
  bool v4 = false;
  if (!ToBytes(text.substr(0, slash), r.Bytes, v4))
    return std::nullopt;
  const int max = v4 ? 32 : 128;
  r.Bits = max;
  if (slash != std::string_view::npos) {
    const auto bits = text.substr(slash + 1);
    // Digits only, because stoi would also take signs and leading spaces; three at most, so it
    // cannot overflow.
    if (bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != bits.npos)
      return std::nullopt;
    r.Bits = std::stoi(std::string(bits));
    if (r.Bits > max)
      return std::nullopt;
  }
  r.V6 = !v4;
  if (v4)
    r.Bits += 96; // compared in the mapped form
  return r;
}

bool TCidrRange::Contains(std::string_view address) const {
  std::array<std::uint8_t, 16> b{};
  bool v4 = false;
  // Equal flags mean different families, so ::/0 does not admit IPv4 clients.
  if (!ToBytes(address, b, v4) || v4 == V6)
    return false;
  int bits = Bits;
  // Compares whole bytes, then the leading bits of the last one. An IPv4 /20 is stored as 116:
  // fourteen bytes are compared in full and the fifteenth under mask 0xF0.
  for (std::size_t i = 0; i < 16 && bits > 0; ++i, bits -= 8) {
    const std::uint8_t mask = bits >= 8 ? 0xFF : static_cast<std::uint8_t>(0xFF << (8 - bits));
    if ((b[i] & mask) != (Bytes[i] & mask))
      return false;
  }
  return true;
}

} // namespace fleet
