// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/network_port_name.h"

#include <charconv>

namespace netport {

namespace {

// Turns a gateway name into kind, host and port, or into a reason for the operator. The scheme
// picks the kind; the rest is split by one of two routes, bracketed or plain, and both then share
// the same checks on host and port. Each failed check leaves through `fail`, so a half-filled
// result is never returned.
constexpr std::string_view Rfc2217Scheme = "rfc2217://";
constexpr std::string_view RawScheme = "raw+tcp://";

} // namespace

std::string TNetworkPortName::Endpoint() const {
  // A host with a colon gets its brackets back: "::1" and port 4001 read [::1]:4001, which parses
  // to the same pair.
  if (host.find(':') != std::string::npos)
    return "[" + host + "]:" + std::to_string(port);
  return host + ":" + std::to_string(port);
}

bool IsNetworkPortName(std::string_view name) {
  return name.starts_with(Rfc2217Scheme) || name.starts_with(RawScheme);
}

std::optional<TNetworkPortName> ParseNetworkPortName(std::string_view name, z48::TText *error) {
  auto fail = [&](const z48::TText &why) -> std::optional<TNetworkPortName> {
    if (error)
      *error = Z48_TEXT("common", "%1: %2").Arg(std::string(name)).Arg(why);
    return std::nullopt;
  };
  TNetworkPortName result;
  std::string_view rest;
  if (name.starts_with(Rfc2217Scheme)) {
    rest = name.substr(Rfc2217Scheme.size());
  } else if (name.starts_with(RawScheme)) {
    result.kind = TNetworkKind::RawTcp;
    rest = name.substr(RawScheme.size());
  } else {
    return fail(Z48_TEXT(
        "netport", "não é um endereço de gateway (rfc2217://HOST:PORTA ou raw+tcp://HOST:PORTA)"));
  }
  const std::string example =
      std::string(result.kind == TNetworkKind::RawTcp ? RawScheme : Rfc2217Scheme) + "HOST:4001";
  std::string_view host, port;
  if (rest.starts_with('[')) {
    const auto close = rest.find(']');
    if (close == std::string_view::npos)
      return fail(Z48_TEXT("netport", "falta o ']' do endereço IPv6"));
    // For [::1]:4001 `close` is 4, so the host is the three characters ::1 and `after` is :4001.
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.starts_with(':'))
      return fail(Z48_TEXT("netport", "falta a porta TCP do gateway, por exemplo %1").Arg(example));
    port = after.substr(1);
  } else {
    // The last colon splits ::1:4001 into ::1 and 4001; the colon left in the host then brings the
    // advice about brackets.
    const auto colon = rest.rfind(':');
    if (colon == std::string_view::npos)
      return fail(Z48_TEXT("netport", "falta a porta TCP do gateway, por exemplo %1").Arg(example));
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (host.find(':') != std::string_view::npos)
      return fail(Z48_TEXT(
          "netport", "um endereço IPv6 vai entre colchetes, por exemplo rfc2217://[::1]:4001"));
  }
  if (host.empty())
    return fail(
        Z48_TEXT("netport", "falta o nome ou endereço do gateway, por exemplo %1").Arg(example));
  if (host.find_first_of("/?#@ ") != std::string_view::npos)
    return fail(
        Z48_TEXT("netport", "o nome do gateway tem caracteres que não cabem num nome de máquina"));
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first non-digit, so 4001x fails on `end`, a number too big for
  // unsigned on `ec`, and 0 or 65536 on the range, which keeps the cast below lossless.
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value == 0 ||
      value > 65535)
    return fail(Z48_TEXT("netport", "a porta TCP deve ser um número de 1 a 65535, não \"%1\"")
                    .Arg(std::string(port)));
  result.host = std::string(host);
  result.port = static_cast<uint16_t>(value);
  return result;
}

} // namespace netport
