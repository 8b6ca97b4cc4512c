// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb's command line: commands, line settings and the refusals, with their texts.

#include <gtest/gtest.h>

#include "tools/tool_options.h"

namespace z48mb {
namespace {

using namespace modbus;
using Args = std::vector<std::string>;

TEST(ToolOptions, DefaultsAreThePanelsLine) {
  const TToolOptions o = ParseToolOptions({"read", "1", "61"});
  EXPECT_EQ(o.Command, tcRead);
  EXPECT_EQ(o.StartReg, 1);
  EXPECT_EQ(o.RegCount, 61);
  EXPECT_EQ(o.Port, "COM1");
  EXPECT_EQ(o.BaudRate, br9600);
  EXPECT_EQ(o.DataBits, db8);
  EXPECT_EQ(o.Parity, psNone);
  EXPECT_EQ(o.StopBits, sb1);
  EXPECT_EQ(o.FlowControl, fcNone);
  EXPECT_EQ(o.Mode, tmRTU);
  EXPECT_EQ(o.Address, 1);
  EXPECT_EQ(o.TimeoutMs, 1000u);
  EXPECT_EQ(o.Retries, 1u);
  EXPECT_EQ(o.Repeat, 1u);
  EXPECT_FALSE(o.Summary);
  EXPECT_FALSE(o.Frames);
}

TEST(ToolOptions, EveryLineSetting) {
  const TToolOptions o = ParseToolOptions(
      {"-p",    "/dev/ttyUSB1", "--baud", "19200",  "-d",      "7",      "--parity",
       "even",  "-s",           "2",      "--flow", "rts-cts", "--mode", "ascii",
       "-a",    "0x11",         "-t",     "250",    "-r",      "3",      "--frames",
       "--hex", "--repeat",     "10",     "write",  "401",     "0x10",   "20"});
  EXPECT_EQ(o.Port, "/dev/ttyUSB1");
  EXPECT_EQ(o.BaudRate, br19200);
  EXPECT_EQ(o.DataBits, db7);
  EXPECT_EQ(o.Parity, psEven);
  EXPECT_EQ(o.StopBits, sb2);
  EXPECT_EQ(o.FlowControl, fcRtsCts);
  EXPECT_EQ(o.Mode, tmASCII);
  EXPECT_EQ(o.Address, 17);
  EXPECT_EQ(o.TimeoutMs, 250u);
  EXPECT_EQ(o.Retries, 3u);
  EXPECT_TRUE(o.Frames);
  EXPECT_TRUE(o.Hex);
  EXPECT_EQ(o.Repeat, 10u);
  EXPECT_TRUE(o.Summary);
  EXPECT_EQ(o.Command, tcWriteMultiple);
  EXPECT_EQ(o.Values, (TRegValues{16, 20}));
}

TEST(ToolOptions, BaudRates) {
  struct Case {
    const char *text;
    TBaudRate rate;
    std::uint32_t custom;
  } cases[] = {{"110", br110, 9600},
               {"56000", br56000, 9600},
               {"256000", br256000, 9600},
               {"250000", brCustom, 250000},
               {"31250", brCustom, 31250}};
  for (const Case &c : cases) {
    const TToolOptions o = ParseToolOptions({"-b", c.text, "read", "1", "1"});
    EXPECT_EQ(o.BaudRate, c.rate) << c.text;
    EXPECT_EQ(o.CustomBaudRate, c.custom) << c.text;
  }
}

TEST(ToolOptions, OneValueWritesOneRegister) {
  const TToolOptions o = ParseToolOptions({"write", "30008", "5"});
  EXPECT_EQ(o.Command, tcWriteSingle);
  EXPECT_EQ(o.StartReg, 30008);
  EXPECT_EQ(o.Values, TRegValues{5});
  EXPECT_EQ(ParseToolOptions({"read", "1", "1", "--help"}).Command, tcHelp);
}

struct RefusalCase {
  Args args;
  const char *message;
};

class ToolOptionRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(ToolOptionRefusals, SayWhatIsWrong) {
  try {
    ParseToolOptions(GetParam().args);
    FAIL() << "accepted";
  } catch (const TUsageError &e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , ToolOptionRefusals,
    testing::Values(
        RefusalCase{{}, "no command given (read or write)"},
        RefusalCase{{"erase"}, "unknown command 'erase' (read or write)"},
        RefusalCase{{"read", "1"}, "read takes START and COUNT"},
        RefusalCase{{"read", "1", "0"}, "COUNT: 0 is outside 1 to 125"},
        RefusalCase{{"read", "1", "126"}, "COUNT: 126 is outside 1 to 125"},
        RefusalCase{{"read", "65500", "100"}, "START + COUNT - 1 is beyond register 65535"},
        RefusalCase{{"read", "x1", "2"}, "START: 'x1' is not a number"},
        RefusalCase{{"read", "12abc", "2"}, "START: '12abc' is not a number"},
        RefusalCase{{"write", "1"}, "write takes REGISTER and at least one VALUE"},
        RefusalCase{{"write", "1", "65536"}, "VALUE: 65536 is outside 0 to 65535"},
        RefusalCase{{"write", "65535", "1", "2"}, "the values run beyond register 65535"},
        RefusalCase{{"-a", "0", "read", "1", "1"}, "-a: 0 is outside 1 to 247"},
        RefusalCase{{"--address", "248", "read", "1", "1"}, "--address: 248 is outside 1 to 247"},
        RefusalCase{{"-b", "0", "read", "1", "1"}, "--baud: 0 is outside 1 to 4294967295"},
        RefusalCase{{"--parity", "mark", "read", "1", "1"},
                    "--parity: 'mark' is not one of none, odd, even"},
        RefusalCase{{"--mode", "tcp", "read", "1", "1"}, "--mode: 'tcp' is not one of rtu, ascii"},
        RefusalCase{{"-r", "0", "read", "1", "1"}, "-r: 0 is outside 1 to 100"},
        RefusalCase{{"read", "1", "1", "--port"}, "--port needs a value"},
        RefusalCase{{"--verbose", "read", "1", "1"}, "unknown option --verbose"}));

} // namespace
} // namespace z48mb
