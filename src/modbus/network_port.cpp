// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/network_port.h"

#include <cctype>

namespace modbus {

namespace {

// Splits a port name into framing, host and port number. ParseNetworkPort picks the framing from
// the scheme, then cuts the rest into host and port text, by brackets for IPv6 or by the colon
// otherwise, and ParsePortNumber checks the port text. A name with neither scheme gives nullopt,
// while a name with one always gives a TNetworkPort, whose Problem is set by the first check that
// fails. Host and Port are assigned only after the checks have passed.
constexpr char TcpScheme[] = "tcp://";
constexpr char RtuTcpScheme[] = "rtu+tcp://";

// The comparison is case-sensitive, and a name shorter than the prefix simply compares unequal.
bool StartsWith(const std::string &s, const std::string &prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Parses a decimal port 1..65535.
std::optional<std::uint16_t> ParsePortNumber(const std::string &text) {
  // Five digits keep the value at 99999 or less, so the sum below cannot overflow; the cap also
  // refuses padded forms such as "000502".
  if (text.empty() || text.size() > 5)
    return std::nullopt;
  unsigned long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  if (value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

} // namespace

std::optional<TNetworkPort> ParseNetworkPort(const std::string &name) {
  TNetworkPort p;
  auto refuse = [&](const char *english, const z48::TText &why) {
    p.Problem = name + ": " + english;
    p.ProblemText = Z48_TEXT("common", "%1: %2").Arg(name).Arg(why);
    return p;
  };
  std::string rest;
  if (StartsWith(name, TcpScheme)) {
    p.Framing = TNetworkFraming::nfModbusTcp;
    rest = name.substr(sizeof TcpScheme - 1);
  } else if (StartsWith(name, RtuTcpScheme)) {
    p.Framing = TNetworkFraming::nfRtuOverTcp;
    rest = name.substr(sizeof RtuTcpScheme - 1);
  } else {
    return std::nullopt;
  }
  // Only one closing slash is dropped; a second one stays and fails the host or port check.
  if (!rest.empty() && rest.back() == '/')
    rest.pop_back();
  std::string host;
  std::string port;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string::npos) {
      return refuse("the IPv6 address has no closing bracket",
                    Z48_TEXT("modbus", "falta o ']' do endereço IPv6"));
    }
    // For "[::1]:502" the bracket closes at index 4, so 3 characters from index 1 give "::1".
    host = rest.substr(1, close - 1);
    const std::string after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        return refuse("expected ':PORT' after the IPv6 address",
                      Z48_TEXT("modbus", "falta ':PORTA' depois do endereço IPv6"));
      }
      port = after.substr(1);
      // The dash is never a valid number, so ParsePortNumber refuses it; left empty, the port
      // would pass for an omitted one and get the default.
      if (port.empty())
        port = "-"; // "host:" with nothing after is no port
    }
  } else {
    const auto colon = rest.rfind(':');
    if (colon != std::string::npos && rest.find(':') != colon) {
      return refuse(
          "an IPv6 address goes in brackets, e.g. tcp://[::1]:502",
          Z48_TEXT("modbus", "um endereço IPv6 vai entre colchetes, por exemplo tcp://[::1]:502"));
    }
    // Without a colon the count is npos, which takes all of the rest as the host.
    host = rest.substr(0, colon);
    if (colon != std::string::npos) {
      port = rest.substr(colon + 1);
      if (port.empty())
        port = "-";
    }
  }
  if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos) {
    return refuse("no host name", Z48_TEXT("modbus", "falta o nome da máquina"));
  }
  if (port.empty()) {
    if (p.Framing == TNetworkFraming::nfRtuOverTcp) {
      return refuse("an RTU-over-TCP gateway needs its port, e.g. rtu+tcp://HOST:4001",
                    Z48_TEXT("modbus", "um gateway RTU sobre TCP precisa da sua porta, por "
                                       "exemplo rtu+tcp://HOST:4001"));
    }
    p.Host = host;
    p.Port = 502;
    return p;
  }
  const auto number = ParsePortNumber(port);
  if (!number) {
    return refuse("the port must be a number from 1 to 65535",
                  Z48_TEXT("modbus", "a porta deve ser um número de 1 a 65535"));
  }
  p.Host = host;
  p.Port = *number;
  return p;
}

} // namespace modbus
