// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's own building blocks: framing, request rules, parameters, commands, options.

#include "sim/address_list.h"
#include "sim/crc16.h"
#include "sim/parameter_block.h"
#include "sim/parameter_store.h"
#include "sim/request_log.h"
#include "sim/request_rules.h"
#include "sim/rtu_framer.h"
#include "sim/sim_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace sim;

namespace {

// Feeds the simulator's parts directly, without a process or a serial line, and compares the
// results with fixed bytes, values and messages. The CRC and the framer cover how received bytes
// become requests, and the log formatter covers how a request is written down. The other tests
// take the parameter defaults, the text file that keeps them, and the parsers for command lines
// and address lists. No state passes from one test to the next; only the store test touches the
// disk, under a name made from the process id.
TEST(Crc16, MatchesPublishedModbusVectors) {
  const uint8_t read1[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01}; // sent as ... 84 0A
  EXPECT_EQ(Crc16(read1, sizeof read1), 0x0A84);
  const uint8_t read61[] = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D}; // libmodbus: ... D5 DB
  EXPECT_EQ(Crc16(read61, sizeof read61), 0xDBD5);
}

// Drives one framer through three states in turn: collecting, cutting complete requests, and
// skipping after a bad CRC. The order matters, because the last appends rely on the skipping state
// that the corrupted request left behind.
TEST(RtuFramer, CutsBackToBackRequestsAndSkipsABadOneToTheSilence) {
  RtuFramer f;
  const uint8_t two[] = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB,
                         0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A};
  // Function 3 requests are 8 bytes long, so 5 bytes are not yet a frame and Take must leave them
  // in place for the next append.
  f.Append(two, 5);
  EXPECT_FALSE(f.Take());
  f.Append(two + 5, sizeof two - 5);
  // The two initialisers run in order, so a is the first request and b the second, whose last byte
  // is 0x0A.
  auto a = f.Take(), b = f.Take();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->crcOk && b->crcOk);
  EXPECT_EQ(b->bytes.back(), 0x0A);
  EXPECT_FALSE(f.Pending());

  uint8_t bad[sizeof two];
  std::copy(std::begin(two), std::end(two), bad);
  // One flipped bit turns the first request's last CRC byte from 0xDB into 0xDA; the second
  // request behind it stays intact.
  bad[7] ^= 0x01;
  f.Append(bad, sizeof bad);
  auto c = f.Take();
  ASSERT_TRUE(c);
  // After a CRC error the framer can't tell where the next request begins, so it hands out all 16
  // bytes as one bad frame instead of cutting at 8.
  EXPECT_FALSE(c->crcOk);
  EXPECT_EQ(c->bytes.size(), sizeof bad); // the rest went with it
  f.Append(two, 8);                       // still before the silence: dropped too
  EXPECT_FALSE(f.Take());
  // Nothing is left to return, but the call still matters: it marks the silence that ends the
  // skipping, so the same 8 bytes are accepted on the next append.
  EXPECT_FALSE(f.TakeAtSilence());
  f.Append(two, 8);
  EXPECT_TRUE(f.Take());
}

// The framer can't work out a length for function 0x2B, so only the silence on the line tells it
// that the 5 bytes are complete.
TEST(RtuFramer, UnknownFunctionEndsAtSilence) {
  RtuFramer f;
  const uint8_t report[] = {0x01, 0x2B, 0x0E, 0x01, 0x00};
  f.Append(report, sizeof report);
  EXPECT_FALSE(f.Take());
  auto frame = f.TakeAtSilence();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->bytes.size(), sizeof report);
}

// Checks each default against limits written out here, so a default changed in ParameterBlock must
// also fit the branch for its register. Registers without a branch of their own are held to 0 to
// 2500.
TEST(ParameterBlock, DefaultsLieWithinTheEditorRanges) {
  ParameterBlock p;
  for (uint16_t reg = 401; reg <= 447; ++reg) {
    uint16_t v = p.Get(reg);
    uint16_t min = 0, max = 2500;
    if (reg == 419 || reg == 440)
      max = 65535; // hundredths, no editor limit
    else if (reg == 424 || reg == 426 || reg == 428 || reg == 430)
      max = 7;
    else if (reg == 425 || reg == 427 || reg == 429)
      max = 120;
    else if (reg == 432 || reg == 433)
      max = 17;
    else if (reg == 435 || reg == 439)
      max = 3;
    else if (reg == 442)
      min = 1, max = 2;
    else if (reg == 444)
      max = 15000;
    else if (reg == 445)
      max = 220;
    else if (reg == 446)
      min = 1, max = 2;
    EXPECT_GE(v, min) << reg;
    EXPECT_LE(v, max) << reg;
  }
  // Each input function given to one input only (the panel's rule).
  EXPECT_NE(p.Get(424), p.Get(426));
}

// Saves two controllers, reads them back through a new store object, then damages the file by
// hand. A missing file counts as an empty store and is not an error, which is what a first start
// relies on.
TEST(ParameterStore, RoundTripsAndRefusesADamagedFile) {
  auto path = (std::filesystem::temp_directory_path() /
               ("z48sim_store_test_" + std::to_string(getpid()) + ".txt"))
                  .string();
  std::remove(path.c_str());
  ParameterStore store(path);
  EXPECT_TRUE(store.Load().empty());
  ParameterBlock a, b;
  a.Set(419, 213);
  // The largest 16-bit value must come back unchanged, though it lies far above the editor's limit
  // of 17 for this register.
  b.Set(432, 65535);
  store.Save({{1, a}, {5, b}});
  auto loaded = ParameterStore(path).Load();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].Values(), a.Values());
  EXPECT_EQ(loaded[5].Get(432), 65535);
  std::ofstream(path, std::ios::app) << "2: 1 2 3\n";
  try {
    ParameterStore(path).Load();
    // This records a failure without leaving the test, so the temporary file is still removed
    // below.
    ADD_FAILURE() << "damaged file accepted";
  } catch (const std::runtime_error &e) {
    EXPECT_EQ(std::string(e.what()), path + ":4: not a parameter line (address: 47 values)");
  }
  std::remove(path.c_str());
}

// One command line and what the parser must make of it. For a rejected line only the error text is
// compared, so its verb, value and address are fillers. In accepted lines address 0 means that no
// @ prefix was given, value -1 stands for auto, and on and off become 1 and 0.
struct CommandCase {
  const char *line;
  bool ok;
  SimCommand::Verb verb;
  int value;
  int address;
  const char *error;
};

class SimCommandParse : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SimCommandParse, Table) {
  const CommandCase &c = GetParam();
  std::string error;
  auto cmd = ParseSimCommand(c.line, error);
  // This has to be an ASSERT: the lines below dereference cmd, which is empty when a line was
  // wrongly rejected.
  ASSERT_EQ(cmd.has_value(), c.ok) << c.line;
  if (c.ok) {
    EXPECT_EQ(cmd->verb, c.verb);
    EXPECT_EQ(cmd->value, c.value);
    EXPECT_EQ(cmd->address, c.address);
  } else {
    EXPECT_EQ(error, c.error);
  }
}

using V = SimCommand::Verb;
// Several rows sit on either side of a limit. The hour meter is kept in seconds in 32 bits:
// 1193046 hours are 4294965600 seconds and still fit, while 1193047 hours would be 4294969200,
// above the maximum of 4294967295. Month 13 and a missing date both give the one message for the
// whole maintenance command.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimCommandParse,
    ::testing::Values(CommandCase{"alarm 3", true, V::Alarm, 3, 0, ""},
                      CommandCase{"@2 alarm 255", true, V::Alarm, 255, 2, ""},
                      CommandCase{"alarm 256", false, V::Alarm, 0, 0,
                                  "alarm takes a code from 0 to 255"},
                      CommandCase{"clear", true, V::Clear, 0, 0, ""},
                      CommandCase{"mains off", true, V::Mains, 0, 0, ""},
                      CommandCase{"  mains   on ", true, V::Mains, 1, 0, ""},
                      CommandCase{"mains", false, V::Mains, 0, 0, "mains takes on or off"},
                      CommandCase{"oil 1001", true, V::Oil, 1001, 0, ""},
                      CommandCase{"temp auto", true, V::Temp, -1, 0, ""},
                      CommandCase{"temp -1", false, V::Temp, 0, 0,
                                  "temp takes a raw register value from 0 to 65535, or auto"},
                      CommandCase{"silent on", true, V::Silent, 1, 0, ""},
                      CommandCase{"@3 mute on", true, V::Mute, 1, 3, ""},
                      CommandCase{"mute off", true, V::Mute, 0, 0, ""},
                      CommandCase{"mute", false, V::Mute, 0, 0, "mute takes on or off"},
                      CommandCase{"quit", true, V::Quit, 0, 0, ""},
                      CommandCase{"@0 quit", false, V::Quit, 0, 0, "address must be @1 to @247"},
                      CommandCase{"start", false, V::Quit, 0, 0, "unknown command 'start'"},
                      CommandCase{"battery 119", true, V::Battery, 119, 0, ""},
                      CommandCase{"battery auto", true, V::Battery, -1, 0, ""},
                      CommandCase{"mode test", true, V::Mode, 3, 0, ""},
                      CommandCase{"@2 mode off", true, V::Mode, 0, 2, ""},
                      CommandCase{"mode run", false, V::Mode, 0, 0,
                                  "mode takes off, manual, auto or test"},
                      CommandCase{"hours 1193046", true, V::Hours, 1193046, 0, ""},
                      CommandCase{"hours 1193047", false, V::Hours, 0, 0,
                                  "hours takes the hour meter in whole hours, 0 to 1193046"},
                      CommandCase{"maintenance 1500 2027-06-15", true, V::Maintenance, 1500, 0,
                                  ""},
                      CommandCase{"maintenance 1500 2027-13-01", false, V::Maintenance, 0, 0,
                                  "maintenance takes the hour meter reading it is due at (0 to "
                                  "65535) and a date YYYY-MM-DD (2000 to 2127)"},
                      CommandCase{"maintenance 1500", false, V::Maintenance, 0, 0,
                                  "maintenance takes the hour meter reading it is due at (0 to "
                                  "65535) and a date YYYY-MM-DD (2000 to 2127)"}));

// Covers both ends of the range rule (247 passes, 0 fails), repeats and the limit of five. A
// trailing comma counts as an empty entry and is refused, not ignored.
TEST(AddressList, AcceptsUpToFiveDistinctAddresses) {
  EXPECT_EQ(ParseAddressList("1,2,5"), (std::vector<uint8_t>{1, 2, 5}));
  EXPECT_EQ(ParseAddressList("247"), (std::vector<uint8_t>{247}));
  const std::pair<const char *, const char *> bad[] = {
      {"0", "address 0 is outside 1 to 247"},
      {"1,1", "address 1 is given twice"},
      {"1,2,3,4,5,6", "at most five controllers share a line"},
      {"1,", "no address given"},
      {"x", "'x' is not an address"},
  };
  for (const auto &[text, message] : bad) {
    try {
      ParseAddressList(text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument &e) {
      // Callers see this text as it is, so the whole message is compared, not just the exception
      // type.
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
}

TEST(RequestLog, FormatsOneJsonObjectPerRequest) {
  // The time is rounded to three decimals, 12.3456 to 12.346. Function 3 names its last field
  // count, here 0x003D = 61, while function 6 below names the same two bytes value.
  EXPECT_EQ(RequestLog::Format({0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB}, true, 12.3456),
            "{\"t_ms\":12.346,\"bytes\":\"01 03 00 01 00 3d d5 db\",\"crc_ok\":true,"
            "\"address\":1,\"function\":3,\"start\":1,\"count\":61}");
  // A wrong CRC doesn't stop the decoding: the fields are still logged, with crc_ok false. The
  // register is high byte first, 0x7538 = 30008.
  EXPECT_EQ(RequestLog::Format({0x02, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x3B}, false, 0),
            "{\"t_ms\":0.000,\"bytes\":\"02 06 75 38 00 05 d2 3b\",\"crc_ok\":false,"
            "\"address\":2,\"function\":6,\"start\":30008,\"value\":5}");
  // Frames cut short on the line: only what they hold is logged, nothing beyond them is read.
  EXPECT_EQ(RequestLog::Format({0x01}, false, 0),
            "{\"t_ms\":0.000,\"bytes\":\"01\",\"crc_ok\":false}");
  // Three bytes hold an address and a function but only half of the start register, so start and
  // count are left out. With a single byte even the address is omitted.
  EXPECT_EQ(
      RequestLog::Format({0x01, 0x03, 0x00}, false, 0),
      "{\"t_ms\":0.000,\"bytes\":\"01 03 00\",\"crc_ok\":false,\"address\":1,\"function\":3}");
}

} // namespace
