// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loader's port names for a serial-to-Ethernet gateway. `tcp://` is Modbus TCP elsewhere in
// the suite, so a raw gateway is `raw+tcp://`.

#include "common/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace netport {

enum class TNetworkKind {
  Rfc2217, // rfc2217://HOST:PORT: Telnet with the COM-PORT-OPTION; the remote port is set and checked
  RawTcp   // raw+tcp://HOST:PORT: the bytes as they are; the gateway's own settings hold
};

struct TNetworkPortName {
  TNetworkKind kind = TNetworkKind::Rfc2217;
  std::string host; // without the brackets of an IPv6 address
  uint16_t port = 0;
  // HOST:PORT as the operator reads it (IPv6 in brackets).
  std::string Endpoint() const;
};

// Whether `name` is meant as a network port (by its scheme), well formed or not.
bool IsNetworkPortName(std::string_view name);
// Parses rfc2217://HOST:PORT or raw+tcp://HOST:PORT ([v6]:PORT for IPv6). On a malformed name
// returns nothing and puts the reason for the operator in `error`.
std::optional<TNetworkPortName> ParseNetworkPortName(std::string_view name, z48::TText *error);

} // namespace netport
