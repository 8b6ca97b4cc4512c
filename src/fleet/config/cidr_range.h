// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An IPv4 or IPv6 address range in CIDR notation ("192.168.10.0/24", "fd00::/8"), for the
// gateway's allowed clients.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fleet {

class TCidrRange {
public:
  // Returns the range, or nullopt when `text` is not ADDRESS[/BITS] with a valid address and
  // prefix length (a bare address is a range of one).
  static std::optional<TCidrRange> Parse(std::string_view text);
  // True when the address (text form) lies inside the range; IPv4-mapped IPv6 addresses
  // (::ffff:a.b.c.d) count as their IPv4 address.
  bool Contains(std::string_view address) const;

private:
  bool V6 = false;
  std::array<std::uint8_t, 16> Bytes{};
  int Bits = 0;
};

} // namespace fleet
