// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb's command line in mbpoll's spelling: defaults, every option, the values to write, and
// the refusals with their texts.

#include <gtest/gtest.h>

#include "tools/tool_options.h"

namespace z48mb {
namespace {

using namespace modbus;
using Args = std::vector<std::string>;

// Passes argument lists to ParseToolOptions() and compares the fields of the options it returns,
// without opening a port or a connection. The accepted cases run from a lone device name through a
// line with nearly every option to values placed after the device, which turn a poll into a write.
// The refused cases are a table of argument lists, each with the exact text of the TUsageError it
// must raise. Since defaults are checked on their own, a changed default shows up in the first
// test and also in the custom baud rate cases.
TEST(ToolOptions, DefaultsAreMbpolls) {
  const TToolOptions o = ParseToolOptions({"/dev/ttyUSB0"});
  EXPECT_EQ(o.Command, tcPoll);
  EXPECT_EQ(o.Device, "/dev/ttyUSB0");
  EXPECT_EQ(o.Mode, tmRTU) << "a serial port implies rtu";
  EXPECT_EQ(o.Table, dtHoldingRegister);
  EXPECT_EQ(o.Format, vfDecimal);
  EXPECT_EQ(o.Addresses, std::vector<std::uint8_t>{1});
  // Reference is the number as the user gives it and Start the address in the request: 1 - 1 = 0
  // here, while with -0 both would be equal.
  EXPECT_EQ(o.Reference, 1u);
  EXPECT_EQ(o.Start, 0) << "references count from 1";
  EXPECT_EQ(o.Count, 1);
  EXPECT_FALSE(o.Once) << "mbpoll polls until stopped";
  EXPECT_EQ(o.PollMs, 1000u);
  EXPECT_EQ(o.TimeoutMs, 1000u);
  EXPECT_EQ(o.BaudRate, br19200);
  EXPECT_EQ(o.DataBits, db8);
  EXPECT_EQ(o.Parity, psEven);
  EXPECT_EQ(o.StopBits, sb1);
  EXPECT_EQ(o.FlowControl, fcNone);
  EXPECT_EQ(o.Retries, 1u);
  EXPECT_EQ(o.Repeat, 0u);
  EXPECT_FALSE(o.Quiet);
  EXPECT_FALSE(o.Frames);
  EXPECT_EQ(o.Output, osText);
}

// One command line that moves the options away from their defaults, so an option that is parsed
// but not stored shows up. It also mixes the spellings: "-t4:float" carries its value in the same
// argument, the others in the next one, and the device comes last.
TEST(ToolOptions, EveryOption) {
  const TToolOptions o = ParseToolOptions(
      {"-m", "ascii", "-a",       "32,33,36:38", "-r",        "100", "-c",     "3",   "-t4:float",
       "-B", "-0",    "-1",       "-l",          "250",       "-o",  "0.25",   "-p",  "1502",
       "-b", "9600",  "-d",       "7",           "-s",        "2",   "-P",     "odd", "-F",
       "-q", "-v",    "--repeat", "10",          "--retries", "3",   "--json", "COM2"});
  EXPECT_EQ(o.Mode, tmASCII);
  // Commas separate entries and a colon gives a range with both ends included, so 36:38 adds 36,
  // 37 and 38.
  EXPECT_EQ(o.Addresses, (std::vector<std::uint8_t>{32, 33, 36, 37, 38}));
  EXPECT_EQ(o.Start, 100) << "-0: the reference is the request's address";
  EXPECT_EQ(o.Count, 3);
  EXPECT_EQ(o.Table, dtHoldingRegister);
  EXPECT_EQ(o.Format, vfFloat);
  // Registers per value: a 32-bit float takes two, so the count of 3 stands for six registers.
  EXPECT_EQ(o.Width(), 2);
  EXPECT_TRUE(o.BigEndianWords);
  EXPECT_TRUE(o.Once);
  // -l is given in milliseconds but -o in seconds, so 250 and 0.25 both end as 250 ms.
  EXPECT_EQ(o.PollMs, 250u);
  EXPECT_EQ(o.TimeoutMs, 250u);
  EXPECT_EQ(o.TcpPort, 1502);
  EXPECT_EQ(o.BaudRate, br9600);
  EXPECT_EQ(o.DataBits, db7);
  EXPECT_EQ(o.StopBits, sb2);
  EXPECT_EQ(o.Parity, psOdd);
  EXPECT_EQ(o.FlowControl, fcRtsToggle);
  EXPECT_TRUE(o.Quiet);
  EXPECT_TRUE(o.Frames);
  EXPECT_EQ(o.Repeat, 10u);
  EXPECT_EQ(o.Retries, 3u);
  EXPECT_EQ(o.Output, osJson);
  EXPECT_EQ(o.Device, "COM2");
}

// The name alone decides, and no device has to exist. COM needs a number after it, a path outside
// /dev does not count, and a host name or an IP address is left for the network modes.
TEST(ToolOptions, SerialPortNamesImplyRtu) {
  for (const char *device : {"/dev/ttyUSB7", "COM3", "tty", "/dev/null"})
    EXPECT_TRUE(LooksLikeSerialPort(device)) << device;
  for (const char *device : {"192.168.0.10", "plc.local", "COM", "COMx", "/tmp"})
    EXPECT_FALSE(LooksLikeSerialPort(device)) << device;
}

// The digit picks the table and the part after the colon the format; without that part the format
// is decimal. The :int form reads 32-bit values, :hex does not change the table.
TEST(ToolOptions, DataTypes) {
  const struct {
    const char *type;
    TDataTable table;
    TValueFormat format;
  } cases[] = {{"0", dtCoil, vfDecimal},
               {"1", dtDiscreteInput, vfDecimal},
               {"3", dtInputRegister, vfDecimal},
               {"3:hex", dtInputRegister, vfHex},
               {"3:int", dtInputRegister, vfInt32},
               {"4:int", dtHoldingRegister, vfInt32},
               {"4:hex", dtHoldingRegister, vfHex}};
  for (const auto &c : cases) {
    const TToolOptions o = ParseToolOptions({"-t", c.type, "/dev/ttyS0"});
    EXPECT_EQ(o.Table, c.table) << c.type;
    EXPECT_EQ(o.Format, c.format) << c.type;
  }
}

TEST(ToolOptions, BaudRates) {
  const struct {
    const char *text;
    TBaudRate rate;
    // Keeps its default of 19200 when the rate has an enumerator of its own; other rates give
    // brCustom and put the number here, as 250000 does.
    std::uint32_t custom;
  } cases[] = {{"1200", br1200, 19200},
               {"56000", br56000, 19200},
               {"250000", brCustom, 250000},
               {"921600", brCustom, 921600}};
  for (const auto &c : cases) {
    const TToolOptions o = ParseToolOptions({"-b", c.text, "/dev/ttyS0"});
    EXPECT_EQ(o.BaudRate, c.rate) << c.text;
    EXPECT_EQ(o.CustomBaudRate, c.custom) << c.text;
  }
}

// The first plain argument is the device and those after it are values, whose table and width come
// from -t. Coil values go to WriteBits, the others to WriteRegisters.
TEST(ToolOptions, ValuesAfterTheDeviceAreWritten) {
  TToolOptions o = ParseToolOptions({"-0", "-r", "30008", "/dev/ttyS0", "5"});
  EXPECT_EQ(o.Command, tcWrite);
  // With -0 the reference is used as it is; without it the same -r would give 30007.
  EXPECT_EQ(o.Start, 30008);
  EXPECT_EQ(o.WriteRegisters, TRegValues{5});
  // 16-bit values take the signed and the unsigned range; "--" lets negative ones through.
  o = ParseToolOptions({"/dev/ttyS0", "--", "-2", "65535", "0x10"});
  // -2 is stored in two's complement, 65536 - 2 = 65534, and 0x10 is read as hexadecimal 16.
  EXPECT_EQ(o.WriteRegisters, (TRegValues{65534, 65535, 16}));
  // 32-bit values: low word first unless -B.
  o = ParseToolOptions({"-t", "4:int", "/dev/ttyS0", "--", "-2", "0x12345678"});
  // -2 is 0xFFFFFFFE in 32 bits, so its low word 0xFFFE comes before 0xFFFF; 0x12345678 becomes
  // 0x5678, 0x1234 in the same way.
  EXPECT_EQ(o.WriteRegisters, (TRegValues{0xFFFE, 0xFFFF, 0x5678, 0x1234}));
  o = ParseToolOptions({"-t", "4:float", "-B", "/dev/ttyS0", "1.5"});
  // 1.5 is 0x3FC00000 as a 32-bit float, and -B puts the high word 0x3FC0 first.
  EXPECT_EQ(o.WriteRegisters, (TRegValues{0x3FC0, 0x0000}));
  o = ParseToolOptions({"-t", "0", "/dev/ttyS0", "1", "0", "1"});
  EXPECT_EQ(o.WriteBits, (TBitValues{true, false, true}));
  // Help is recognised after the device too, and the version request on the next line needs no
  // device at all.
  EXPECT_EQ(ParseToolOptions({"/dev/ttyS0", "-h"}).Command, tcHelp);
  EXPECT_EQ(ParseToolOptions({"-V"}).Command, tcVersion);
  EXPECT_EQ(ParseToolOptions({"-u", "/dev/ttyS0"}).Command, tcReportId);
}

// One refused command line and the whole message expected for it.
struct RefusalCase {
  Args args;
  const char *message;
};

class ToolOptionRefusals : public testing::TestWithParam<RefusalCase> {};

// The full text is compared, so rewording a message means changing its row in the table. An
// accepted command line reaches FAIL(), and an exception of another type is not caught here and
// fails the test as well.
TEST_P(ToolOptionRefusals, SayWhatIsWrong) {
  try {
    ParseToolOptions(GetParam().args);
    FAIL() << "accepted";
  } catch (const TUsageError &e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// Many rows sit just past a limit. A read holds 125 registers, so two-register values stop at 62:
// 62 * 2 = 124 fits and 63 * 2 = 126 does not. Ranges are checked by their last address: 65500 +
// 100 - 1 = 65599 is beyond 65535, and two values written from 65535 would end at 65536. 1e39 is a
// valid number but above the largest 32-bit float, about 3.4e38, so it gets a message of its own,
// unlike inf and nan.
INSTANTIATE_TEST_SUITE_P(
    , ToolOptionRefusals,
    testing::Values(
        RefusalCase{{}, "no device given"},
        RefusalCase{{"-m", "tcp", "/dev/ttyS0"},
                    "-m tcp takes a host, and /dev/ttyS0 is a serial port"},
        RefusalCase{{"rtu+tcp://10.0.0.5"},
                    "rtu+tcp://10.0.0.5: an RTU-over-TCP gateway needs its port, e.g. "
                    "rtu+tcp://HOST:4001"},
        RefusalCase{{"-m", "udp", "/dev/ttyS0"}, "-m: 'udp' is not one of rtu, ascii"},
        RefusalCase{{"-r", "0", "/dev/ttyS0"},
                    "-r: references count from 1 (give -0 to count from 0)"},
        RefusalCase{{"-r", "65536", "/dev/ttyS0"}, "-r: 65536 is outside 0 to 65535"},
        RefusalCase{{"-c", "65536", "/dev/ttyS0"}, "-c: 65536 is outside 1 to 65535"},
        RefusalCase{{"-c", "126", "/dev/ttyS0"}, "-c: at most 125 values of this type in one read"},
        RefusalCase{{"-t", "4:int", "-c", "63", "/dev/ttyS0"},
                    "-c: at most 62 values of this type in one read"},
        RefusalCase{{"-t", "0", "-c", "2001", "/dev/ttyS0"},
                    "-c: at most 2000 values of this type in one read"},
        RefusalCase{{"-0", "-r", "65500", "-c", "100", "/dev/ttyS0"},
                    "-r/-c: the read runs beyond address 65535"},
        RefusalCase{{"-c", "x1", "/dev/ttyS0"}, "-c: 'x1' is not a number"},
        RefusalCase{{"-r", "12abc", "/dev/ttyS0"}, "-r: '12abc' is not a number"},
        RefusalCase{{"-t", "5", "/dev/ttyS0"},
                    "-t: '5' is not a data type (0, 1, 3, 3:hex, 3:int, 3:float, 4, 4:hex, 4:int "
                    "or 4:float)"},
        RefusalCase{{"/dev/ttyS0", "70000"}, "value: 70000 is outside -32768 to 65535"},
        RefusalCase{{"/dev/ttyS0", "--", "-40000"}, "value: -40000 is outside -32768 to 65535"},
        RefusalCase{{"-t", "4:int", "/dev/ttyS0", "3000000000"},
                    "value: 3000000000 is outside -2147483648 to 2147483647"},
        RefusalCase{{"-t", "4:float", "/dev/ttyS0", "inf"}, "value: 'inf' is not a finite number"},
        RefusalCase{{"-t", "4:float", "/dev/ttyS0", "nan"}, "value: 'nan' is not a finite number"},
        RefusalCase{{"-t", "4:float", "/dev/ttyS0", "1e39"},
                    "value: 1e39 is beyond a 32-bit float"},
        RefusalCase{{"-t", "0", "/dev/ttyS0", "2"}, "value: 2 is outside 0 to 1"},
        RefusalCase{{"-t", "3", "/dev/ttyS0", "1"},
                    "discrete inputs and input registers cannot be written"},
        RefusalCase{{"-a", "1,2", "/dev/ttyS0", "1"}, "values are written to one address only"},
        RefusalCase{{"-0", "-r", "65535", "/dev/ttyS0", "1", "2"},
                    "the values run beyond address 65535"},
        RefusalCase{{"-a", "0", "/dev/ttyS0"}, "-a: 0 is outside 1 to 247"},
        RefusalCase{{"-a", "1,248", "/dev/ttyS0"}, "-a: 248 is outside 1 to 247"},
        RefusalCase{{"-a", "5:3", "/dev/ttyS0"}, "-a: the range 5:3 runs backwards"},
        RefusalCase{{"-o", "20", "/dev/ttyS0"}, "-o: 20 is outside 0.01 to 10.00"},
        RefusalCase{{"-b", "0", "/dev/ttyS0"}, "-b: 0 is outside 50 to 4000000"},
        RefusalCase{{"-P", "mark", "/dev/ttyS0"}, "-P: 'mark' is not one of none, even, odd"},
        RefusalCase{{"-R", "/dev/ttyS0"},
                    "-R (RTS low after sending) is not available: the link raises RTS while it "
                    "sends (-F)"},
        RefusalCase{{"--retries", "0", "/dev/ttyS0"}, "--retries: 0 is outside 1 to 100"},
        RefusalCase{{"/dev/ttyS0", "-c"}, "-c needs a value"},
        RefusalCase{{"--verbose", "/dev/ttyS0"}, "unknown option --verbose"}));

} // namespace
} // namespace z48mb
