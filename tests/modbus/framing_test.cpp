// SPDX-License-Identifier: GPL-3.0-or-later
// Wire encoding and decoding, and the checks on received frames, in both transmission modes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modbus/framing.h"
#include "modbus/modbus_error.h"

namespace modbus {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The framing with settable modes, as the connection sets them.
class Framing : public TModbusFraming {
public:
  // The connection mode defaults to client, so IsCompleteFrame applies the minimum length of a
  // reply. Tests for the shorter requests must pass cmServer.
  explicit Framing(TTransmissionMode t, TConnectionMode c = cmClient) { SetFramingModes(t, c); }
};

// Writes the bytes as they are, without a checksum, and does not rewind the position afterwards.
// The default capacity of 256 holds the longest RTU frame.
TModbusBuffer Frame(const Bytes &bytes, std::int32_t capacity = 256) {
  TModbusBuffer b(capacity);
  for (std::uint8_t v : bytes)
    b.WriteByte(v);
  return b;
}

// The frame with the mode's checksum appended.
TModbusBuffer Checked(const Framing &f, const Bytes &bytes) {
  // The capacity is the largest frame of the mode, and the checksum has to fit in it along with
  // the bytes.
  TModbusBuffer b = Frame(bytes, MaxFrameSize(f.TransmissionMode()));
  f.AppendChecksum(b);
  return b;
}

Bytes Wire(const std::string &s) {
  return Bytes(s.begin(), s.end());
}

// EncodeFrame returns the number of bytes written, and the output is cut to that length so that it
// can be compared whole. The default of 600 leaves room for the longest ASCII form, 2 * 255 + 3 =
// 513.
Bytes Encode(const Framing &f, const TModbusBuffer &b, std::int32_t outSize = 600) {
  Bytes out(static_cast<std::size_t>(outSize));
  out.resize(static_cast<std::size_t>(f.EncodeFrame(b, out.data(), outSize)));
  return out;
}

Bytes Contents(const TModbusBuffer &b) {
  return Bytes(b.Bytes().begin(), b.Bytes().end());
}

// The prefix tells which of the two exception types was raised, since a caller's mistake and a
// link error are reported differently. An empty result means that nothing was thrown.
std::string Failure(const std::function<void()> &op) {
  try {
    op();
  } catch (const EModbusError &e) {
    return std::string("EModbusError: ") + e.what();
  } catch (const EAssertionFailed &e) {
    return std::string("EAssertionFailed: ") + e.what();
  }
  return "";
}

const Bytes ReadRequest = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D}; // server 1, 61 registers from 1

TEST(Framing, ReadRequestOnTheWireInRTU) {
  Framing f(tmRTU);
  TModbusBuffer b(MaxFrameSize(tmRTU));
  f.WriteAddress(nullptr, b);
  EXPECT_EQ(b.Memory()[0], 0) << "no client: broadcast address";
  // Rewinding lets the request's own address overwrite the broadcast address just written. Without
  // it the frame would start with an extra 0.
  b.SetPosition(0);
  for (std::uint8_t v : ReadRequest)
    b.WriteByte(v);
  f.AppendChecksum(b);
  EXPECT_EQ(Encode(f, b), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB}));
}

TEST(Framing, ReadRequestOnTheWireInASCII) {
  // The six request bytes add up to 42 hex, and the LRC is the two's complement of the sum: 100 -
  // 42 = BE hex.
  Framing f(tmASCII);
  // LRC BE (see checksum_test), written last as two digits; 1 + 2 * 7 + 2 = 17 characters.
  EXPECT_EQ(Encode(f, Checked(f, ReadRequest)), Wire(":01030001003DBE\r\n"));
}

TEST(Framing, EmptyBufferEncodesToNothing) {
  for (TTransmissionMode mode : {tmRTU, tmASCII}) {
    Framing f(mode);
    // The filler value shows whether the encoder touches the output. An empty buffer has to
    // succeed even with an output size of 0.
    Bytes out(4, 0xAA);
    EXPECT_EQ(f.EncodeFrame(TModbusBuffer(8), out.data(), 0), 0);
    EXPECT_EQ(out, Bytes(4, 0xAA));
  }
}

TEST(Framing, EncodeRefusesAnOutputTooSmallAndWritesNothing) {
  // Each mode is tried at the exact size and one below. RTU needs 6 bytes plus 2 of CRC = 8; ASCII
  // needs 17 characters for the 7 bytes that include the LRC.
  struct Case {
    TTransmissionMode mode;
    std::int32_t outSize;
    bool fits;
  } cases[] = {{tmRTU, 8, true}, {tmRTU, 7, false}, {tmASCII, 17, true}, {tmASCII, 16, false}};
  for (const Case &c : cases) {
    Framing f(c.mode);
    TModbusBuffer b = Checked(f, ReadRequest);
    Bytes out(32, 0xAA);
    EXPECT_EQ(Failure([&] { f.EncodeFrame(b, out.data(), c.outSize); }),
              c.fits ? "" : "EModbusError: Failed to encode frame")
        << c.mode << " " << c.outSize;
    if (!c.fits) {
      EXPECT_EQ(out, Bytes(32, 0xAA));
    }
  }
}

TEST(Framing, DecodeASCIIReadsUppercaseHexPairs) {
  Framing f(tmASCII);
  TModbusBuffer b(MaxFrameSize(tmASCII));
  const Bytes wire = Wire(":1103006B00037E\r\n");
  f.DecodeFrame(wire.data(), static_cast<std::int32_t>(wire.size()), b);
  // The LRC stays in the buffer as the last byte, because VerifyChecksum needs it. 11 + 03 + 6B +
  // 03 = 82 hex, and 100 - 82 = 7E.
  EXPECT_EQ(Contents(b), (Bytes{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x7E}));
  EXPECT_EQ(b.Position(), 0);
  EXPECT_TRUE(f.VerifyChecksum(b));
}

TEST(Framing, DecodeASCIILowercaseGivesWrongBytesThatFailTheLRC) {
  Framing f(tmASCII);
  TModbusBuffer b(MaxFrameSize(tmASCII));
  const Bytes wire = Wire(":1103006b00037e\r\n");
  f.DecodeFrame(wire.data(), static_cast<std::int32_t>(wire.size()), b);
  EXPECT_EQ(b.Size(), 7);
  EXPECT_EQ(b.Memory()[3], 0x8B) << "'6' = 6, 'b' = 62 hex - 55 = 43: 6 * 16 + 43 = 139";
  // Seven bytes are long enough for a reply, so it is the LRC that fails. The bytes before it add
  // up to A2 hex, which calls for 5E, while "7e" decodes to 7 * 16 + 46 = 158, or 9E.
  EXPECT_FALSE(f.IsCompleteFrame(b));
}

// An empty failure text marks input that is accepted, and both tests below branch on its first
// character.
struct AsciiFault {
  std::string wire;
  const char *failure;
};

class DecodeASCIIChecks : public testing::TestWithParam<AsciiFault> {};

TEST_P(DecodeASCIIChecks, FirstFailingCheckRaises) {
  Framing f(tmASCII);
  // The buffer starts with old contents, so a size of 0 afterwards proves that a failed decode
  // clears them.
  TModbusBuffer b = Frame({1, 2, 3}, MaxFrameSize(tmASCII));
  const Bytes wire = Wire(GetParam().wire);
  EXPECT_EQ(Failure([&] { f.DecodeFrame(wire.data(), static_cast<std::int32_t>(wire.size()), b); }),
            GetParam().failure);
  // Colon, CR and LF are taken off and two digits make one byte: ":01\r\n" gives (5 - 3) / 2 = 1.
  // Empty input is handled apart because the unsigned size minus 3 would wrap.
  EXPECT_EQ(b.Size(), *GetParam().failure || wire.empty()
                          ? 0
                          : static_cast<std::int32_t>(wire.size() - 3) / 2);
  EXPECT_EQ(b.Position(), 0);
}

// The same bytes coming off the line are outside input: no exception, an empty frame for every
// malformed case, and the same frame as DecodeFrame makes for a well-formed one.
TEST_P(DecodeASCIIChecks, ReceivedBytesNeverRaise) {
  Framing f(tmASCII);
  TModbusBuffer b = Frame({1, 2, 3}, MaxFrameSize(tmASCII));
  const Bytes wire = Wire(GetParam().wire);
  const bool malformed = *GetParam().failure != 0;
  // Empty input counts as well formed and returns true with an empty buffer, so the result alone
  // does not mean that a frame arrived. IsCompleteFrame has to decide that.
  EXPECT_EQ(f.DecodeReceivedFrame(wire.data(), static_cast<std::int32_t>(wire.size()), b),
            !malformed);
  EXPECT_EQ(b.Size(),
            malformed || wire.empty() ? 0 : static_cast<std::int32_t>(wire.size() - 3) / 2);
  EXPECT_FALSE(f.IsCompleteFrame(b) && malformed);
}

// Each case also breaks every later check, so the message shows the order.
INSTANTIATE_TEST_SUITE_P(
    , DecodeASCIIChecks,
    testing::Values(AsciiFault{"", ""},
                    AsciiFault{":\r\n", "EAssertionFailed: DecodeFrame: The size is too small."},
                    AsciiFault{"AB", "EAssertionFailed: DecodeFrame: The size is too small."},
                    AsciiFault{":0\r\n",
                               "EAssertionFailed: DecodeFrame: The size is not an odd number."},
                    AsciiFault{"x01xx", "EAssertionFailed: DecodeFrame: Leading colon is missing."},
                    AsciiFault{":01xx", "EAssertionFailed: DecodeFrame: Trailing CR is missing."},
                    AsciiFault{":01\rx", "EAssertionFailed: DecodeFrame: Trailing LF is missing."},
                    AsciiFault{":01\r\n", ""}));

TEST(Framing, DecodeRefusesFramesBeyondCapacityAndLeavesTheBufferEmpty) {
  {
    Framing f(tmRTU);
    TModbusBuffer b = Frame({1, 2, 3}, MaxFrameSize(tmRTU));
    // One byte more than an RTU frame may have. The same array serves for the accepted case by
    // passing a length of 256.
    Bytes wire(257, 0x11);
    // The two entry points differ in how they refuse: this one returns false, DecodeFrame raises.
    // Both leave the buffer empty.
    EXPECT_FALSE(f.DecodeReceivedFrame(wire.data(), 257, b));
    EXPECT_EQ(b.Size(), 0);
    EXPECT_EQ(Failure([&] { f.DecodeFrame(wire.data(), 257, b); }),
              "EModbusError: Failed to decode frame");
    EXPECT_EQ(b.Size(), 0);
    EXPECT_EQ(Failure([&] { f.DecodeFrame(wire.data(), 256, b); }), "");
    EXPECT_EQ(b.Size(), 256);
  }
  {
    Framing f(tmASCII);
    TModbusBuffer b = Frame({1, 2, 3}, MaxFrameSize(tmASCII));
    std::string text = ":" + std::string(2 * 256, '0') + "\r\n"; // 256 bytes > capacity 255
    Bytes wire = Wire(text);
    EXPECT_EQ(
        Failure([&] { f.DecodeFrame(wire.data(), static_cast<std::int32_t>(wire.size()), b); }),
        "EModbusError: Failed to decode frame");
    EXPECT_EQ(b.Size(), 0);
    // 255 pairs of digits are the longest frame that fits, 513 characters with the colon, CR and
    // LF.
    wire = Wire(":" + std::string(2 * 255, '0') + "\r\n");
    EXPECT_EQ(
        Failure([&] { f.DecodeFrame(wire.data(), static_cast<std::int32_t>(wire.size()), b); }),
        "");
    EXPECT_EQ(b.Size(), 255);
  }
}

TEST(Framing, RTUDecodeCopiesAndRewinds) {
  Framing f(tmRTU);
  TModbusBuffer b(MaxFrameSize(tmRTU));
  const Bytes wire = {0x01, 0x83, 0x02, 0xC0, 0xF1};
  f.DecodeFrame(wire.data(), 5, b);
  EXPECT_EQ(Contents(b), wire);
  EXPECT_EQ(b.Position(), 0);
  // A length of 0 is accepted and must empty the buffer, or the previous reply would be taken for
  // a new one.
  f.DecodeFrame(wire.data(), 0, b);
  EXPECT_EQ(b.Size(), 0);
}

struct CompleteCase {
  TTransmissionMode transmission;
  TConnectionMode connection;
  Bytes frame; // binary, checksum included
  bool complete;
};

class CompleteFrame : public testing::TestWithParam<CompleteCase> {};

// The connection mode selects the minimum length, so the same bytes can be complete for a server
// and incomplete for a client.
TEST_P(CompleteFrame, NeedsTheModesMinimumAndAGoodChecksum) {
  const CompleteCase &c = GetParam();
  Framing f(c.transmission, c.connection);
  TModbusBuffer b = Frame(c.frame);
  EXPECT_EQ(f.IsCompleteFrame(b), c.complete);
}

// The frame 01 07 41 E2 carries a good CRC, low byte first, and appears twice: four bytes are
// enough for a request but one short of a reply. Likewise 01 07 F8 in ASCII, where 01 + 07 = 08
// and 100 - 08 = F8 hex. The empty frame must give false without raising.
INSTANTIATE_TEST_SUITE_P(
    , CompleteFrame,
    testing::Values(
        // RTU: reply at least 5, request at least 4.
        CompleteCase{tmRTU, cmClient, {0x01, 0x83, 0x02, 0xC0, 0xF1}, true},
        CompleteCase{tmRTU, cmClient, {0x01, 0x83, 0x02, 0xC0, 0xF0}, false},
        CompleteCase{tmRTU, cmClient, {0x01, 0x83, 0x02, 0xC0}, false},
        CompleteCase{tmRTU, cmClient, {}, false},
        // 01 07 + CRC E2 41: a four-byte request ("read exception status").
        CompleteCase{tmRTU, cmServer, {0x01, 0x07, 0x41, 0xE2}, true},
        CompleteCase{tmRTU, cmClient, {0x01, 0x07, 0x41, 0xE2}, false},
        // ASCII: reply at least 4, request at least 3; 01 + 83 + 02 = 86, LRC 7A.
        CompleteCase{tmASCII, cmClient, {0x01, 0x83, 0x02, 0x7A}, true},
        CompleteCase{tmASCII, cmClient, {0x01, 0x83, 0x02, 0x7B}, false},
        CompleteCase{tmASCII, cmServer, {0x01, 0x07, 0xF8}, true},
        CompleteCase{tmASCII, cmClient, {0x01, 0x07, 0xF8}, false}));

// The checksum is looked for at the end of the frame, so the position goes negative when the frame
// is too short: 1 - 2 = -1 for the CRC, 0 - 1 = -1 for the LRC. Callers must check the length
// first, as IsCompleteFrame does.
TEST(Framing, VerifyChecksumOnAFrameTooShortRaises) {
  Framing rtu(tmRTU);
  TModbusBuffer one = Frame({0x01});
  EXPECT_EQ(Failure([&] { rtu.VerifyChecksum(one); }),
            "EModbusError: Buffer position is invalid (-1)");
  Framing ascii(tmASCII);
  TModbusBuffer none = Frame({});
  EXPECT_EQ(Failure([&] { ascii.VerifyChecksum(none); }),
            "EModbusError: Buffer position is invalid (-1)");
}

struct ExceptionCase {
  TTransmissionMode mode;
  Bytes frame;
  bool exception;
};

class ExceptionReply : public testing::TestWithParam<ExceptionCase> {};

TEST_P(ExceptionReply, ExactlyMinReplySizeAndFunctionAbove128) {
  Framing f(GetParam().mode);
  TModbusBuffer b = Frame(GetParam().frame);
  EXPECT_EQ(f.IsExceptionReply(b), GetParam().exception);
}

// An exception reply is address, function, code and checksum: 5 bytes with a CRC, 4 with an LRC. A
// frame with one more byte is refused even though its function code is 0x83.
INSTANTIATE_TEST_SUITE_P(
    , ExceptionReply,
    testing::Values(ExceptionCase{tmRTU, {0x01, 0x83, 0x02, 0xC0, 0xF1}, true},
                    // 0x80 is not above 128.
                    ExceptionCase{tmRTU, {0x01, 0x80, 0x02, 0xC0, 0x01}, false},
                    // one byte longer: not an exception reply.
                    ExceptionCase{tmRTU, {0x01, 0x83, 0x02, 0x00, 0xF1, 0x50}, false},
                    ExceptionCase{tmASCII, {0x01, 0x83, 0x02, 0x7A}, true},
                    ExceptionCase{tmASCII, {0x01, 0x83, 0x02, 0x00, 0x7A}, false}));

// ExceptionCode keeps the raw byte whatever its value, while ServerException takes it up to 8 and
// stays 0 above. Code 9 gives 9 and 0.
TEST(Framing, ExceptionCodeGoesToServerExceptionOnlyUpToEight) {
  Framing f(tmRTU);
  struct Case {
    std::uint8_t code, server;
  } cases[] = {{2, 2}, {8, 8}, {9, 0}, {0x0B, 0}, {0xFF, 0}};
  for (const Case &c : cases) {
    TModbusBuffer b = Checked(f, {0x01, 0x83, c.code});
    // A fresh record for each code keeps the result of the previous one from showing through.
    TTransactionInfo info;
    f.GetExceptionCode(b, info);
    EXPECT_EQ(info.ExceptionCode, c.code);
    EXPECT_EQ(info.ServerException, c.server) << int(c.code);
  }
}

// An exception reply sets bit 7 of the function code, so 0x83 answers 0x03, while 0x84 becomes
// 0x04 and does not match. GetFunctionCode still returns the byte with the bit set.
TEST(Framing, MatchingReplyHasTheAddressAndFunctionWithBit7Cleared) {
  Framing f(tmRTU);
  TModbusBuffer request = Checked(f, ReadRequest);
  struct Case {
    Bytes reply;
    bool matches;
  } cases[] = {{{0x01, 0x03, 0x02, 0x00, 0x00}, true},
               {{0x01, 0x83, 0x02}, true},
               {{0x02, 0x03, 0x02, 0x00, 0x00}, false},
               {{0x01, 0x04, 0x02, 0x00, 0x00}, false},
               {{0x01, 0x84, 0x02}, false}};
  for (const Case &c : cases) {
    TModbusBuffer reply = Checked(f, c.reply);
    EXPECT_EQ(f.IsMatchingReply(request, reply), c.matches)
        << int(c.reply[0]) << " " << int(c.reply[1]);
    EXPECT_EQ(f.GetFrameAddress(reply), c.reply[0]);
    EXPECT_EQ(f.GetFunctionCode(reply), c.reply[1]);
  }
}

// All eight request bytes must stand at the start of the received frame. More may follow, since a
// reply can arrive in one piece with the echo. Seven bytes are too few, and a last byte of DA
// instead of DB is a mismatch even in a longer frame.
TEST(Framing, EchoIsARequestPrefix) {
  Framing f(tmRTU);
  const Bytes request = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB};
  struct Case {
    Bytes reply;
    bool echo;
  } cases[] = {{request, true},
               {{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB, 0x01, 0x03}, true},
               {{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5}, false},
               {{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDA, 0x01}, false},
               {{}, false}};
  const TModbusBuffer req = Frame(request);
  for (const Case &c : cases)
    EXPECT_EQ(f.IsEchoOf(req, Frame(c.reply)), c.echo) << c.reply.size();
}

// An ASCII frame takes two characters per byte plus colon, CR and LF, 513 at most. The queue sizes
// of 384 and 768 exceed the longest wire form of their mode, 256 and 513.
TEST(FrameLimits, PerMode) {
  EXPECT_EQ(MaxFrameSize(tmRTU), 256);
  EXPECT_EQ(MaxFrameSize(tmASCII), 255);
  EXPECT_EQ(MaxWireSize(tmASCII), 2 * MaxFrameSize(tmASCII) + 3);
  EXPECT_EQ(MinReplySize(tmRTU), 5);
  EXPECT_EQ(MinRequestSize(tmASCII), 3);
  EXPECT_EQ(SerialQueueSize(tmRTU), 384);
  EXPECT_EQ(SerialQueueSize(tmASCII), 768);
}

} // namespace
} // namespace modbus
