// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces a network port adds, without a socket: the RTU reply sizer, the MBAP header and
// the port names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_fixture.h"
#include "modbus/mbap_header.h"
#include "modbus/network_port.h"
#include "modbus/rtu_reply_sizer.h"

namespace modbus {
namespace {

using linktest::Bytes;
using linktest::WithCRC;

// One row for the reply sizer. `expected` is an int because it holds either a whole frame length
// in bytes or one of the two markers, `ReplyNeedsMoreBytes` and `ReplyLengthUnknown`.
struct SizerCase {
  const char *what;
  Bytes start;               // the first bytes received
  // Decides the result where a reply echoes its request and carries no count: function 0x08 gives
  // 8 when the request was 8 bytes, and `ReplyLengthUnknown` when this is 0.
  std::size_t requestLength; // 0: not known
  int expected;
};

// The rows run as `Replies/RtuReplySizer`, so the plain TEST further down can use the same suite
// name without a clash; that one does not derive from this class.
class RtuReplySizer : public ::testing::TestWithParam<SizerCase> {};

// The first row passes an empty vector, whose `data()` may be null, so the sizer has to check the
// size before it reads a byte.
TEST_P(RtuReplySizer, TellsTheWholeLengthFromTheHeader) {
  const SizerCase &c = GetParam();
  EXPECT_EQ(RtuReplyLength(c.start.data(), c.start.size(), c.requestLength), c.expected) << c.what;
}

// Lengths counted by hand from the reply layouts of the Modbus application protocol: address,
// function, body, two CRC bytes.
INSTANTIATE_TEST_SUITE_P(
    Replies, RtuReplySizer,
    ::testing::Values(
        SizerCase{"nothing yet", {}, 0, ReplyNeedsMoreBytes},
        SizerCase{"address only", {0x01}, 0, ReplyNeedsMoreBytes},
        SizerCase{"read registers, byte count not in", {0x01, 0x03}, 0, ReplyNeedsMoreBytes},
        SizerCase{"61 registers: 3 + 122 + 2", {0x01, 0x03, 122}, 0, 127},
        SizerCase{"read coils, 1 byte", {0x11, 0x01, 0x01}, 0, 6},
        SizerCase{"input registers, 0 bytes", {0x01, 0x04, 0x00}, 0, 5},
        SizerCase{"single register write echo", {0x01, 0x06}, 0, 8},
        SizerCase{"multiple registers write", {0x01, 0x10}, 0, 8},
        SizerCase{"multiple coils write", {0x01, 0x0F}, 0, 8},
        SizerCase{"exception status", {0x01, 0x07}, 0, 5},
        SizerCase{"comm event counter", {0x01, 0x0B}, 0, 8},
        SizerCase{"mask write", {0x01, 0x16}, 0, 10},
        SizerCase{"read/write registers", {0x01, 0x17, 0x04}, 0, 9},
        SizerCase{"report server id", {0x01, 0x11, 0x03}, 0, 8},
        SizerCase{"FIFO queue: two-byte count", {0x01, 0x18, 0x00, 0x06}, 0, 12},
        SizerCase{"FIFO queue, count not in", {0x01, 0x18, 0x00}, 0, ReplyNeedsMoreBytes},
        SizerCase{"exception of a read", {0x01, 0x83}, 0, 5},
        SizerCase{"gateway path unavailable", {0x01, 0x83, 0x0A}, 0, 5},
        SizerCase{"diagnostics echo their request", {0x01, 0x08}, 8, 8},
        SizerCase{"diagnostics, request unknown", {0x01, 0x08}, 0, ReplyLengthUnknown},
        SizerCase{"encapsulated interface: no length", {0x01, 0x2B}, 0, ReplyLengthUnknown},
        SizerCase{"byte count past an RTU frame", {0x01, 0x03, 0xFF}, 0, ReplyLengthUnknown},
        SizerCase{
            "FIFO count past an RTU frame", {0x01, 0x18, 0x01, 0x00}, 0, ReplyLengthUnknown}));

TEST(RtuReplySizer, ALiveBlockReplyIsSizedAtItsLastByte) {
  Bytes reply = {0x01, 0x03, 4, 0x12, 0x34, 0x00, 0x07};
  reply = WithCRC(reply);
  // Starts at 3 because the byte count is the third byte; with two bytes the answer would still be
  // `ReplyNeedsMoreBytes`. From there each longer prefix must give the same length, 3 + 4 + 2 = 9,
  // up to the complete frame.
  for (std::size_t n = 3; n <= reply.size(); ++n)
    EXPECT_EQ(RtuReplyLength(reply.data(), n), 9);
}

// One row for the MBAP parser. `frameLength` counts the whole frame, header included, and is not
// compared for invalid rows or for input shorter than 7 bytes.
struct MbapCase {
  const char *what;
  Bytes bytes;
  TMbapParse status;
  std::size_t frameLength;
};

class MbapReplyParse : public ::testing::TestWithParam<MbapCase> {};

TEST_P(MbapReplyParse, HeaderDecidesTheFrame) {
  const MbapCase &c = GetParam();
  const TMbapFrame r = ParseMbapFrame(c.bytes.data(), c.bytes.size());
  EXPECT_EQ(r.Status, c.status) << c.what;
  // The length is checked for an unfinished frame too: "PDU not in" has 8 bytes, yet must already
  // report 11, which tells a caller how much is still to come.
  if (c.status != TMbapParse::mpInvalid && c.bytes.size() >= 7) {
    EXPECT_EQ(r.FrameLength, c.frameLength) << c.what;
  }
}

// The length field counts the unit byte and the PDU, and six bytes stand before the unit: a field
// of 5 makes a frame of 6 + 5 = 11. A PDU holds at most 253 bytes, so 254 is the largest valid
// field and 255 is refused. The oversized lengths are refused from the header alone, without
// waiting for a body. "protocol 1" is complete and has a fitting length, so only its protocol id
// can fail it.
INSTANTIATE_TEST_SUITE_P(
    Headers, MbapReplyParse,
    ::testing::Values(
        MbapCase{"header not in", {0x00, 0x01, 0x00, 0x00, 0x00}, TMbapParse::mpNeedMore, 0},
        MbapCase{"PDU not in",
                 {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03},
                 TMbapParse::mpNeedMore,
                 11},
        MbapCase{"one register",
                 {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x2A},
                 TMbapParse::mpComplete,
                 11},
        MbapCase{"length 0", {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}, TMbapParse::mpInvalid, 0},
        MbapCase{"length 1: no function",
                 {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01},
                 TMbapParse::mpInvalid,
                 0},
        MbapCase{
            "length 65535", {0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x01}, TMbapParse::mpInvalid, 0},
        MbapCase{"length 255: past the largest PDU",
                 {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x01},
                 TMbapParse::mpInvalid,
                 0},
        MbapCase{"protocol 1",
                 {0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x01, 0x83, 0x02},
                 TMbapParse::mpInvalid,
                 0}));

TEST(MbapHeader, RequestCarriesTheAddressAsUnitAndNoCrc) {
  // The read of 10 registers from 0 at unit 1, transaction 1, as the Modbus TCP
  // implementation guide shows it: 00 01 00 00 00 06 01 03 00 00 00 0A.
  const Bytes rtu = WithCRC({0x01, 0x03, 0x00, 0x00, 0x00, 0x0A});
  // The 8 RTU bytes lose their 2 CRC bytes, and the remaining 6 become the length field; with 6
  // bytes in front the result is 12 long.
  EXPECT_EQ(MbapFromRtu(rtu.data(), rtu.size(), 1),
            (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}));
  // An id with two different non-zero bytes shows that both halves are kept, high byte first; id 1
  // could not reveal a lost high byte.
  const Bytes late = MbapFromRtu(rtu.data(), rtu.size(), 0xBEEF);
  EXPECT_EQ(late[0], 0xBE);
  EXPECT_EQ(late[1], 0xEF);
}

// The first six bytes, transaction id included, are dropped; the unit 0x07 becomes the RTU address
// and the CRC is computed over the 5 bytes left, giving 7 in all.
TEST(MbapHeader, ReplyComesBackInRtuFormWithItsCrc) {
  const Bytes mbap = {0x12, 0x34, 0x00, 0x00, 0x00, 0x05, 0x07, 0x03, 0x02, 0x01, 0x02};
  EXPECT_EQ(RtuFromMbap(mbap.data(), mbap.size()), WithCRC({0x07, 0x03, 0x02, 0x01, 0x02}));
}

// One row for the port name parser. With `network` false nothing after it is compared, and with a
// `problem` the framing, host and port are not compared either, so those fields are mere fillers
// there.
struct PortCase {
  const char *name;
  bool network;
  TNetworkFraming framing;
  const char *host;
  std::uint16_t port;
  const char *problem; // a part of the text, "" when usable
};

class NetworkPortNames : public ::testing::TestWithParam<PortCase> {};

TEST_P(NetworkPortNames, SchemeHostAndPort) {
  const PortCase &c = GetParam();
  const auto p = ParseNetworkPort(c.name);
  // A malformed network name still yields a value, with `Problem` set; an empty optional means the
  // name is no network port at all. The ASSERT ends the test on a mismatch, so past it an empty
  // `p` is the expected result.
  ASSERT_EQ(p.has_value(), c.network) << c.name;
  if (!p)
    return;
  if (*c.problem != '\0') {
    EXPECT_NE(p->Problem.find(c.problem), std::string::npos) << c.name << ": " << p->Problem;
    // `rfind` with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(p->Problem.rfind(c.name, 0), 0u) << "the text starts with the name";
    return;
  }
  EXPECT_EQ(p->Problem, "") << c.name;
  EXPECT_EQ(p->Framing, c.framing) << c.name;
  EXPECT_EQ(p->Host, c.host) << c.name;
  EXPECT_EQ(p->Port, c.port) << c.name;
}

constexpr auto Tcp = TNetworkFraming::nfModbusTcp;
constexpr auto RtuTcp = TNetworkFraming::nfRtuOverTcp;

INSTANTIATE_TEST_SUITE_P(
    Names, NetworkPortNames,
    ::testing::Values(PortCase{"/dev/ttyUSB0", false, Tcp, "", 0, ""},
                      PortCase{"COM3", false, Tcp, "", 0, ""},
                      PortCase{"ttyS0", false, Tcp, "", 0, ""},
                      PortCase{"tcp://192.168.1.20", true, Tcp, "192.168.1.20", 502, ""},
                      PortCase{"tcp://gw.local:1502", true, Tcp, "gw.local", 1502, ""},
                      PortCase{"tcp://[::1]:502", true, Tcp, "::1", 502, ""},
                      PortCase{"tcp://[fe80::1]", true, Tcp, "fe80::1", 502, ""},
                      PortCase{"rtu+tcp://10.0.0.5:4001", true, RtuTcp, "10.0.0.5", 4001, ""},
                      PortCase{"rtu+tcp://10.0.0.5:4001/", true, RtuTcp, "10.0.0.5", 4001, ""},
                      PortCase{"rtu+tcp://10.0.0.5", true, RtuTcp, "", 0, "needs its port"},
                      PortCase{"tcp://", true, Tcp, "", 0, "no host"},
                      PortCase{"tcp://:502", true, Tcp, "", 0, "no host"},
                      PortCase{"tcp://host:0", true, Tcp, "", 0, "1 to 65535"},
                      PortCase{"tcp://host:65536", true, Tcp, "", 0, "1 to 65535"},
                      PortCase{"tcp://host:", true, Tcp, "", 0, "1 to 65535"},
                      PortCase{"tcp://host:50x", true, Tcp, "", 0, "1 to 65535"},
                      PortCase{"tcp://::1:502", true, Tcp, "", 0, "brackets"},
                      PortCase{"tcp://[::1:502", true, Tcp, "", 0, "closing bracket"}));

} // namespace
} // namespace modbus
