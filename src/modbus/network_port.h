// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Port names that reach a line through the network instead of a serial device:
// tcp://HOST[:PORT] (Modbus TCP, port 502 by default; IPv6 as tcp://[::1]:502) and
// rtu+tcp://HOST:PORT (RTU frames through a socket, as serial-to-Ethernet gateways pass them).

#include <cstdint>
#include <optional>
#include <string>

#include "common/text.h"

namespace modbus {

enum class TNetworkFraming : std::uint8_t {
  nfModbusTcp, // MBAP header, no CRC
  nfRtuOverTcp // RTU frames with CRC, ended by their length
};

struct TNetworkPort {
  TNetworkFraming Framing = TNetworkFraming::nfModbusTcp;
  std::string Host; // without IPv6 brackets
  std::uint16_t Port = 502;
  // Why the name cannot be used (empty when it can), in English for the command-line tools and
  // logs; Host and Port are then unset.
  std::string Problem;
  // The same for the windows, which translate it.
  z48::TText ProblemText;
};

// Returns the network port `name` stands for, or nullopt when it is a serial port name. A name
// with one of the two schemes but unusable (no host, a port not in 1..65535, an RTU-over-TCP
// name without port) comes back with its Problem.
std::optional<TNetworkPort> ParseNetworkPort(const std::string &name);

} // namespace modbus
