// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/network_port_name.h"

#include <gtest/gtest.h>

namespace {

using namespace netport;

// IsNetworkPortName must accept even the malformed rows, so a mistyped gateway name still reaches
// ParseNetworkPortName and gets a reason instead of being taken for some other kind of port.
TEST(NetworkPortName, ParsesGatewayNamesAndExplainsMalformedOnes) {
  struct TCase {
    const char *name;
    bool ok;
    TNetworkKind kind;
    const char *host;
    int port;
    // Compared in full, but only for rows with ok false; good rows leave it empty and it is not
    // looked at.
    const char *error; // the reason after "NAME: "
  };
  const TNetworkKind R = TNetworkKind::Rfc2217, T = TNetworkKind::RawTcp;
  const TCase cases[] = {
      {"rfc2217://127.0.0.1:4001", true, R, "127.0.0.1", 4001, ""},
      {"raw+tcp://gw.site.example:2000", true, T, "gw.site.example", 2000, ""},
      {"rfc2217://[::1]:4001", true, R, "::1", 4001, ""},
      {"rfc2217://10.0.0.5", false, R, "", 0,
       "falta a porta TCP do gateway, por exemplo rfc2217://HOST:4001"},
      {"raw+tcp://:4001", false, T, "", 0,
       "falta o nome ou endereço do gateway, por exemplo raw+tcp://HOST:4001"},
      {"rfc2217://host:0", false, R, "", 0, "a porta TCP deve ser um número de 1 a 65535, não \"0\""},
      {"rfc2217://host:65536", false, R, "", 0,
       "a porta TCP deve ser um número de 1 a 65535, não \"65536\""},
      {"rfc2217://host:40x", false, R, "", 0,
       "a porta TCP deve ser um número de 1 a 65535, não \"40x\""},
      {"rfc2217://::1:4001", false, R, "", 0,
       "um endereço IPv6 vai entre colchetes, por exemplo rfc2217://[::1]:4001"},
      {"rfc2217://[::1", false, R, "", 0, "falta o ']' do endereço IPv6"},
      {"rfc2217://user@host:4001", false, R, "", 0,
       "o nome do gateway tem caracteres que não cabem num nome de máquina"},
  };
  for (const TCase &c : cases) {
    EXPECT_TRUE(IsNetworkPortName(c.name)) << c.name;
    z48::TText error;
    const auto parsed = ParseNetworkPortName(c.name, &error);
    // The assertion ends the test on a mismatch, so the dereferences of parsed below run only when
    // there is a value.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.name << ": " << error.Portuguese();
    if (c.ok) {
      EXPECT_EQ(parsed->kind, c.kind) << c.name;
      EXPECT_EQ(parsed->host, c.host) << c.name;
      EXPECT_EQ(parsed->port, c.port) << c.name;
    } else {
      EXPECT_EQ(error.Portuguese(), std::string(c.name) + ": " + c.error);
    }
  }
  // Modbus TCP's names and serial ports are none of the loader's network names.
  for (const char *other : {"tcp://127.0.0.1:502", "rtu+tcp://h:1", "COM1", "/dev/ttyUSB0"})
    EXPECT_FALSE(IsNetworkPortName(other)) << other;
  // Parsing takes the brackets off "[::1]" and Endpoint puts them back, because in "::1:4001" the
  // port could not be told from the address.
  EXPECT_EQ((TNetworkPortName{R, "::1", 4001}).Endpoint(), "[::1]:4001");
}

} // namespace
