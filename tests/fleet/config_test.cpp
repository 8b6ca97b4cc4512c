// SPDX-License-Identifier: GPL-3.0-or-later
// The daemon's configuration: a good file is read with its defaults, and each kind of mistake is
// refused with a message naming the line and the key.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fleet/config/cidr_range.h"
#include "fleet/config/config_loader.h"

namespace {

using fleet::ParseConfig;
using fleet::TConfigError;

// Feeds whole TOML texts to ParseConfig and compares either the resulting object or the exact text
// of the TConfigError it throws. This good text leaves many optional keys out, so the first test
// can read their defaults off the result, and the language test puts one more line in front of it.
// File permissions are a second stage: ParseConfig returns a config, and CheckConfigFiles then
// looks at the files it names. TCidrRange is tested by itself at the end.
const char kGood[] = R"(site = "fazenda_sul"

[[line]]
port = "/dev/ttyUSB0"

[[line.unit]]
id = "gmg-1"
name = "Gerador principal"
address = 1

[[line.unit]]
id = "gmg-2"
address = 2

[[line]]
port = "tcp://10.0.0.5:502"
poll_interval_ms = 5000

[[line.unit]]
id = "gmg-3"
address = 1

[mqtt]
enabled = true
host = "broker.example.com"
port = 8883
ca_file = "/etc/z48d/ca.crt"
user = "z48d"
allow_commands = true
)";

TEST(DaemonConfig, ReadsLinesUnitsAndDefaults) {
  // The second argument is the name that error messages start with; the text to parse is the
  // first, so no such file has to exist.
  const auto c = ParseConfig(kGood, "z48d.toml");
  EXPECT_EQ(c.Site, "fazenda_sul");
  EXPECT_EQ(c.StateDirectory, "/var/lib/z48d");
  // The file name comes from the port, not from the line's id: "/dev/ttyUSB0" gives "dev-ttyUSB0"
  // with its capitals kept.
  EXPECT_EQ(c.RecordingPath(c.Lines[0]), "/var/lib/z48d/history-dev-ttyUSB0.sqlite3");
  EXPECT_EQ(c.RecordingPath(c.Lines[1]), "/var/lib/z48d/history-tcp-10.0.0.5-502.sqlite3");
  ASSERT_EQ(c.Lines.size(), 2u);
  // A line's id defaults to its port's base name, as a topic level takes it.
  EXPECT_EQ(c.Lines[0].Id, "ttyusb0");
  EXPECT_EQ(c.Lines[1].Id, "10-0-0-5-502");
  EXPECT_EQ(c.Lines[0].Port, "/dev/ttyUSB0");
  EXPECT_EQ(c.Lines[0].Baud, 9600);
  // The interval belongs to a line, not to the daemon: this line sets none and gets 1000, while
  // the second sets 5000.
  EXPECT_EQ(c.Lines[0].PollIntervalMs, 1000);
  // An ASSERT, because the checks below index both units and must not run on a shorter list.
  ASSERT_EQ(c.Lines[0].Units.size(), 2u);
  EXPECT_EQ(c.Lines[0].Units[0].Name, "Gerador principal");
  EXPECT_EQ(c.Lines[0].Units[1].Name, "gmg-2") << "the id stands in for a missing name";
  EXPECT_EQ(c.Lines[1].PollIntervalMs, 5000);
  EXPECT_EQ(c.Lines[1].Units[0].Address, 1) << "addresses are per line";
  EXPECT_TRUE(c.Mqtt.Enabled);
  // No client id is set, so it is built from the site: "z48d-" followed by "fazenda_sul".
  EXPECT_EQ(c.Mqtt.ClientId, "z48d-fazenda_sul");
  // Allowing commands does not allow start and stop; that takes a key of its own.
  EXPECT_FALSE(c.Mqtt.AllowStartStop);
  EXPECT_TRUE(c.Metrics.Enabled);
  EXPECT_EQ(c.Metrics.Listen, "127.0.0.1:9848");
  EXPECT_FALSE(c.Gateway.Enabled);
  // The default address stays on loopback, where the gateway needs no allowed_clients; listening
  // elsewhere without that list is refused, as a case below shows.
  EXPECT_EQ(c.Gateway.Listen, "127.0.0.1:1502");
  EXPECT_FALSE(c.Gateway.Writes);
  EXPECT_EQ(c.Recording.RetentionDays, 30);
  // 1 GiB, that is 1073741824 bytes.
  EXPECT_EQ(c.Recording.SizeLimitBytes, 1024ull * 1024 * 1024);
  EXPECT_EQ(c.Recording.BatchIntervalS, 1);
  EXPECT_EQ(c.Language, "pt_BR");
}

TEST(DaemonConfig, TakesEachLanguageCode) {
  // The language line goes in front of kGood because TOML gives a key to the last table header
  // above it. Appended at the end, it would become mqtt.language.
  for (const char *code : {"pt_BR", "en", "es"})
    EXPECT_EQ(ParseConfig(std::string("language = \"") + code + "\"\n" + kGood, "t.toml").Language,
              code);
}

// One text that must be refused. Text is a complete configuration, so the line number in Message
// counts from its first line.
struct TBadCase {
  // Names the case in the test's output, since all cases run in one loop.
  const char *What;
  const char *Text;
  // Compared whole with what(), so a change of wording in the loader has to be made here too.
  const char *Message; // exact
};

const TBadCase kBad[] = {
    {"unknown key",
     "site = \"s1\"\ncolour = 3\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = "
     "\"a\"\naddress = 1\n",
     "t.toml:2: colour: unknown key"},
    {"unknown key in a unit",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\nnmae "
     "= \"x\"\n",
     "t.toml:7: line[0].unit[0].nmae: unknown key"},
    {"missing address",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddres = 1\n",
     "t.toml:4: line[0].unit[0].address: missing (the unit's RS-485 address, 1..247)"},
    {"wrong type",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\nbaud = \"9600\"\n[[line.unit]]\nid = "
     "\"a\"\naddress = 1\n",
     "t.toml:4: line[0].baud: must be an integer"},
    {"address 0",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 0\n",
     "t.toml:6: line[0].unit[0].address: must be 1..247, not 0"},
    {"rated power as text",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "rated_kw = \"60\"\n",
     "t.toml:7: line[0].unit[0].rated_kw: must be a number"},
    {"negative rated power",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "rated_kw = -7.5\n",
     "t.toml:7: line[0].unit[0].rated_kw: must be 0..100000, not -7.5"},
    {"id with a slash",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a/b\"\naddress = 1\n",
     "t.toml:5: line[0].unit[0].id: \"a/b\" is not a valid id (only a-z, 0-9, '_' and '-')"},
    {"id with a hash",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a#\"\naddress = 1\n",
     "t.toml:5: line[0].unit[0].id: \"a#\" is not a valid id (only a-z, 0-9, '_' and '-')"},
    {"site with capitals",
     "site = \"Fazenda\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = "
     "1\n",
     "t.toml:1: site: \"Fazenda\" is not a valid id (only a-z, 0-9, '_' and '-')"},
    {"two lines on one port",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"b\"\naddress = 1\n",
     "t.toml:8: line[1].port: \"/dev/ttyS0\" is already used by another line"},
    {"two units on one address",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = "
     "3\n[[line.unit]]\nid = \"b\"\naddress = 3\n",
     "t.toml:9: line[0].unit[1].address: 3 is used by another unit of this line"},
    {"one id twice",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[[line]]\nport = \"/dev/ttyS1\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n",
     "t.toml:10: line[1].unit[0].id: \"a\" is already used by another unit"},
    {"the reserved unit id",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"line\"\naddress = 1\n",
     "t.toml:5: line[0].unit[0].id: \"line\" is reserved for the line's own topics; choose another "
     "id"},
    {"a line id that is no topic level",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\nid = \"RS 485\"\n[[line.unit]]\nid = "
     "\"a\"\naddress = 1\n",
     "t.toml:4: line[0].id: \"RS 485\" is not a valid id (only a-z, 0-9, '_' and '-')"},
    {"two lines with one id",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\nid = \"l\"\n[[line.unit]]\nid = \"a\"\naddress = "
     "1\n[[line]]\nport = \"/dev/ttyS1\"\nid = \"l\"\n[[line.unit]]\nid = \"b\"\naddress = 1\n",
     "t.toml:10: line[1].id: \"l\" is already the id of another line"},
    {"no line", "site = \"s1\"\n",
     "t.toml:1: line: no [[line]]: the daemon needs at least one line"},
    {"commands without a user",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = "
     "1\n[mqtt]\nallow_commands = true\n",
     "t.toml:8: mqtt.allow_commands: commands need a broker user (user and password_file) and its "
     "ACL"},
    {"commands without TLS off loopback",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[mqtt]\nhost = \"10.1.1.1\"\nuser = \"z48d\"\nallow_commands = true\n",
     "t.toml:10: mqtt.allow_commands: commands to a broker off loopback need TLS (ca_file)"},
    {"start and stop without commands",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = "
     "1\n[mqtt]\nallow_start_stop = true\n",
     "t.toml:8: mqtt.allow_start_stop: needs allow_commands = true"},
    {"maintenance without commands",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = "
     "1\n[mqtt]\nallow_maintenance = true\n",
     "t.toml:8: mqtt.allow_maintenance: needs allow_commands = true"},
    {"gateway open to all without allowed_clients",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[gateway]\nenabled = true\nlisten = \"0.0.0.0:1502\"\n",
     "t.toml:9: gateway.listen: listening off loopback needs allowed_clients (a list of CIDR "
     "ranges)"},
    {"metrics listen without a port",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[metrics]\nlisten = \"localhost\"\n",
     "t.toml:8: metrics.listen: must be HOST:PORT, not \"localhost\""},
    {"gateway listen on port 0",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[gateway]\nenabled = true\nlisten = \"127.0.0.1:0\"\n",
     "t.toml:9: gateway.listen: must be HOST:PORT, not \"127.0.0.1:0\""},
    {"bad CIDR",
     "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = \"a\"\naddress = 1\n"
     "[gateway]\nallowed_clients = [\"10.0.0.0/33\"]\n",
     "t.toml:8: gateway.allowed_clients: \"10.0.0.0/33\" is not a CIDR range (ADDRESS/BITS)"},
    {"a language code with a hyphen",
     "site = \"s1\"\nlanguage = \"pt-BR\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = "
     "\"a\"\naddress = 1\n",
     "t.toml:2: language: must be \"pt_BR\", \"en\" or \"es\", not \"pt-BR\""},
    {"a language by its name",
     "site = \"s1\"\nlanguage = \"English\"\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = "
     "\"a\"\naddress = 1\n",
     "t.toml:2: language: must be \"pt_BR\", \"en\" or \"es\", not \"English\""},
    {"a language as a list",
     "site = \"s1\"\nlanguage = [\"en\"]\n[[line]]\nport = \"/dev/ttyS0\"\n[[line.unit]]\nid = "
     "\"a\"\naddress = 1\n",
     "t.toml:2: language: must be a string"},
    {"not TOML", "site = \n",
     "t.toml:1: Error while parsing key-value pair: expected value, saw '\\n'"},
};

TEST(DaemonConfig, RefusesEachMistakeNamingLineAndKey) {
  for (const auto &c : kBad) {
    // Adds the case's name to any failure inside this pass of the loop.
    SCOPED_TRACE(c.What);
    try {
      ParseConfig(c.Text, "t.toml");
      // Reached only when nothing was thrown. An exception of another type is not caught here, and
      // gtest reports it as a failure of the test.
      ADD_FAILURE() << "accepted";
    } catch (const TConfigError &e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
}

// The password file and the client's private key are secrets: the daemon refuses either when
// others can read it.
TEST(DaemonConfig, SecretFilesMustBeTheOwnersOnly) {
  // A writable array, not a pointer to a literal, because mkdtemp replaces the six X in place with
  // the name it chose.
  char dir[] = "/tmp/z48d-config-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before they are checked.
  for (const char *name : {"password", "ca.crt", "client.crt", "client.key"})
    std::ofstream(folder + "/" + name) << "x\n";
  // Key is the setting the message must name, File the secret whose mode is changed, and Mqtt the
  // settings that refer to it, with '@' standing for the temporary folder.
  struct Case {
    const char *Key, *File, *Mqtt;
  } cases[] = {
      {"password_file", "password", "user = \"z48d\"\npassword_file = \"@/password\"\n"},
      {"key_file", "client.key",
       "ca_file = \"@/ca.crt\"\ncert_file = \"@/client.crt\"\nkey_file = \"@/client.key\"\n"},
  };
  for (const Case &c : cases) {
    std::string mqtt = c.Mqtt;
    // Replaces one '@' per pass until none is left, so "@/ca.crt" becomes the folder's path plus
    // "/ca.crt". It ends because the folder's name holds no '@' itself.
    for (std::size_t at; (at = mqtt.find('@')) != std::string::npos;)
      mqtt.replace(at, 1, folder);
    // Parsed outside the try below: a refusal at this stage would be a failure of the test, not
    // the expected error.
    const auto config = ParseConfig("site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n"
                                    "[[line.unit]]\nid = \"a\"\naddress = 1\n[mqtt]\n" +
                                        mqtt,
                                    "t.toml");
    const std::string file = folder + "/" + c.File;
    // Both secrets start each case private, so the only one open to others is the file under test,
    // opened next.
    for (const char *other : {"password", "client.key"})
      ASSERT_EQ(chmod((folder + "/" + other).c_str(), 0600), 0);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    try {
      fleet::CheckConfigFiles(config, "t.toml");
      ADD_FAILURE() << c.Key << ": accepted a file readable by all";
    } catch (const TConfigError &e) {
      // Unlike the parser's messages, this one has no line number after the file name: it gives
      // the key and the path.
      EXPECT_EQ(std::string(e.what()), "t.toml: mqtt." + std::string(c.Key) + ": " + file +
                                           " is readable by others: make it readable by the "
                                           "service user only (chmod 600)");
    }
    // The same config object is checked again with only the file's mode changed, so the refusal
    // above can have come from nothing but the mode.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    EXPECT_NO_THROW(fleet::CheckConfigFiles(config, "t.toml")) << c.Key;
  }
  std::filesystem::remove_all(folder);
}

TEST(CidrRange, MatchesAddressesInsideOnly) {
  struct {
    const char *Range, *Address;
    bool Inside;
  } cases[] = {
      {"192.168.10.0/24", "192.168.10.77", true},
      {"192.168.10.0/24", "192.168.11.1", false},
      {"10.0.0.0/8", "::ffff:10.2.3.4", true},
      {"127.0.0.1", "127.0.0.1", true},
      {"127.0.0.1", "127.0.0.2", false},
      {"fd00::/8", "fd12::1", true},
      {"fd00::/8", "fe80::1", false},
      {"0.0.0.0/0", "8.8.8.8", true},
      {"10.0.0.0/8", "fd00::1", false},
      {"192.168.1.0/25", "192.168.1.200", false},
  };
  for (const auto &c : cases) {
    const auto r = fleet::TCidrRange::Parse(c.Range);
    // Stops the test before r is used below if the range did not parse.
    ASSERT_TRUE(r) << c.Range;
    EXPECT_EQ(r->Contains(c.Address), c.Inside) << c.Range << " " << c.Address;
  }
  // The prefix may not exceed the address's own length, 32 bits for IPv4 and 128 for IPv6. Three
  // octets, a host name and a slash with no number after it are refused too.
  for (const char *bad : {"10.0.0.0/33", "fd00::/129", "10.0.0/8", "host/8", "10.0.0.0/", ""})
    EXPECT_FALSE(fleet::TCidrRange::Parse(bad)) << bad;
}

} // namespace
