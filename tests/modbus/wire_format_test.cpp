// SPDX-License-Identifier: GPL-3.0-or-later
// Each wire format's end of frame, fed the bytes of successive reads as the transaction thread
// feeds them: where the frame ends, what stays held, and whether the next wait may take all the
// time left or only the silence. Frames are hand-made (CRCs from the bitwise helper, MBAP
// headers written out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_fixture.h"
#include "modbus/wire_format.h"

namespace {

using linktest::Bytes;
using linktest::WithCRC;
using namespace modbus;

// Copies one byte per character with no terminating zero, so a Scan case built from kAscii feeds
// exactly its 19 characters.
Bytes Text(const std::string &s) {
  return Bytes(s.begin(), s.end());
}

// One reception and its expected outcome. The cases below fill it by position, so a new or moved
// field means revisiting every one of them.
struct ScanCase {
  const char *what;
  TWireFormatKind kind;
  // Goes to BeginFrame unchanged. It decides the result for wkRtu, where a whole kReply ends at
  // once with true but waits for silence with false; wkRtuOverTcp completes the same reply even
  // with false.
  bool endsByLength;
  // Each element becomes one Scan call, so splitting a frame here tests a frame that arrives in
  // pieces.
  std::vector<Bytes> reads;
  TFrameScan::TState state; // after the last read
  std::int32_t length;      // when complete
  // Also compared when the expected state is fsBroken, not just for fsMore.
  bool waitForRest;         // when not complete
};

class WireFormatScan : public ::testing::TestWithParam<ScanCase> {};

// Plays the part of the reading loop: append a read behind the bytes still held, scan, and carry
// the new held count over. Only the result of the last read is checked, so a wrong state after an
// earlier read shows up only through its effect on the end.
TEST_P(WireFormatScan, EndsTheFrameByItsOwnRule) {
  const ScanCase &c = GetParam();
  const auto format = MakeWireFormat(c.kind);
  format->BeginFrame(8, c.endsByLength); // after a request of 8 bytes
  std::vector<std::uint8_t> buffer(600);
  std::int32_t held = 0;
  TFrameScan scan;
  for (const Bytes &read : c.reads) {
    // The offset is what the previous Scan said to keep, not the total received. For kReply split
    // at 4, the second read's 5 bytes go behind the 4 held ones, to offsets 4 to 8.
    std::copy(read.begin(), read.end(), buffer.begin() + held);
    // The last argument counts only the new bytes; the held ones before them are passed
    // separately.
    scan = format->Scan(buffer.data(), held, static_cast<std::int32_t>(read.size()));
    held = scan.Held;
  }
  EXPECT_EQ(scan.State, c.state) << c.what;
  // Length has a meaning only for a complete frame and WaitForRest only for one that is not, so
  // the other field in the case is filler.
  if (c.state == TFrameScan::fsComplete)
    EXPECT_EQ(scan.Length, c.length) << c.what;
  else
    EXPECT_EQ(scan.WaitForRest, c.waitForRest) << c.what;
}

// The third byte, 4, counts the data bytes, which gives the length a scan can work out: 3 leading
// bytes + 4 data + 2 CRC = 9.
const Bytes kReply = WithCRC({0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B}); // 9 bytes
// The same seven bytes as hex digits: colon 1 + 14 digits + 2 for the LRC + CR LF 2 = 19. The
// bytes add up to 0x1D, whose two's complement is the LRC E3.
const std::string kAscii = ":010304000A000BE3\r\n";                       // 19 characters
// Transaction id 1, protocol id 0, then length 7, which counts the bytes after the first six: 6 +
// 7 = 13. No CRC travels in this format.
const Bytes kMbap = {0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B};

// Head and Tail with the same n cut a frame into two reads that join up again without loss or
// overlap. n must not exceed the frame's size.
Bytes Head(const Bytes &b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}
Bytes Tail(const Bytes &b, std::size_t n) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(n), b.end());
}

// No name generator is given, so gtest numbers the cases from 0 and a case put in the middle
// shifts the later numbers; the text in `what` identifies a failure. In "\x05:0103" the hex escape
// stops at the colon, which is no hex digit, so that read has 6 bytes and the completed length of
// 19 leaves them out.
INSTANTIATE_TEST_SUITE_P(
    Formats, WireFormatScan,
    ::testing::Values(ScanCase{"RTU by silence: a whole reply still waits for the silence",
                               TWireFormatKind::wkRtu,
                               false,
                               {kReply},
                               TFrameScan::fsMore,
                               0,
                               false},
                      ScanCase{"RTU by length: done at its last byte",
                               TWireFormatKind::wkRtu,
                               true,
                               {Head(kReply, 4), Tail(kReply, 4)},
                               TFrameScan::fsComplete,
                               9,
                               false},
                      ScanCase{"RTU by length, bad CRC: the silence ends it",
                               TWireFormatKind::wkRtu,
                               true,
                               {Bytes{0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B, 0x00, 0x00}},
                               TFrameScan::fsMore,
                               0,
                               false},
                      ScanCase{"RTU by length, half in on a serial line: the silence rule",
                               TWireFormatKind::wkRtu,
                               true,
                               {Head(kReply, 5)},
                               TFrameScan::fsMore,
                               0,
                               false},
                      ScanCase{"RTU over TCP, half in: waits for the rest",
                               TWireFormatKind::wkRtuOverTcp,
                               false,
                               {Head(kReply, 5)},
                               TFrameScan::fsMore,
                               0,
                               true},
                      ScanCase{"RTU over TCP: by length whatever the owner asks",
                               TWireFormatKind::wkRtuOverTcp,
                               false,
                               {kReply},
                               TFrameScan::fsComplete,
                               9,
                               false},
                      ScanCase{"ASCII: done at CR LF, also when replies end by length",
                               TWireFormatKind::wkAscii,
                               true,
                               {Text(kAscii)},
                               TFrameScan::fsComplete,
                               19,
                               false},
                      ScanCase{"ASCII: stray bytes and a restarting colon are passed over",
                               TWireFormatKind::wkAscii,
                               true,
                               {Text("\x05:0103"), Text(kAscii)},
                               TFrameScan::fsComplete,
                               19,
                               false},
                      ScanCase{"ASCII: no colon yet, the frame has not begun",
                               TWireFormatKind::wkAscii,
                               false,
                               {Text("noise")},
                               TFrameScan::fsMore,
                               0,
                               true},
                      ScanCase{"ASCII: inside the frame the silence rules",
                               TWireFormatKind::wkAscii,
                               false,
                               {Text(":0103")},
                               TFrameScan::fsMore,
                               0,
                               false},
                      ScanCase{"MBAP: done when the header's length is in",
                               TWireFormatKind::wkModbusTcp,
                               false,
                               {Head(kMbap, 6), Tail(kMbap, 6)},
                               TFrameScan::fsComplete,
                               13,
                               false},
                      ScanCase{"MBAP: half in, waits for the rest",
                               TWireFormatKind::wkModbusTcp,
                               false,
                               {Head(kMbap, 9)},
                               TFrameScan::fsMore,
                               0,
                               true},
                      ScanCase{"MBAP: a protocol id other than 0 breaks the stream",
                               TWireFormatKind::wkModbusTcp,
                               false,
                               {Bytes{0x00, 0x01, 0x00, 0x01, 0x00, 0x07}},
                               TFrameScan::fsBroken,
                               0,
                               false}));

// What a reception that ran out of time or silence leaves: RTU hands what came to its CRC check,
// ASCII without CR LF has nothing, MBAP reports the bytes but no frame.
TEST(WireFormat, UnfinishedReceptionPerFormat) {
  const auto rtu = MakeWireFormat(TWireFormatKind::wkRtu);
  // Only a count goes in, no bytes, so the format cannot judge here whether the 7 bytes make a
  // valid frame.
  EXPECT_EQ(rtu->Unfinished(7, false).Count, 7);
  EXPECT_TRUE(rtu->Unfinished(7, false).Frame);
  EXPECT_EQ(rtu->Unfinished(7, true).Count, 0) << "a failed read leaves nothing";
  const auto ascii = MakeWireFormat(TWireFormatKind::wkAscii);
  EXPECT_EQ(ascii->Unfinished(7, false).Count, 0);
  const auto mbap = MakeWireFormat(TWireFormatKind::wkModbusTcp);
  EXPECT_EQ(mbap->Unfinished(7, false).Count, 7);
  // Count and Frame are separate answers: a caller that looks at Count alone would take these 7
  // bytes for a reply.
  EXPECT_FALSE(mbap->Unfinished(7, false).Frame);
}

// The MBAP format encodes every attempt under a new transaction id and knows a reply to an
// earlier one; its binary frame keeps the RTU CRC, so the link's checks are the same.
TEST(WireFormat, MbapNumbersEachAttemptAndKnowsAnEarlierReply) {
  const auto mbap = MakeWireFormat(TWireFormatKind::wkModbusTcp);
  TModbusBuffer request(256);
  for (std::uint8_t b : {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D})
    request.WriteByte(b);
  // The CRC is appended even for MBAP, and Encode has to leave it out again.
  mbap->AppendChecksum(request);
  EXPECT_EQ(Bytes(request.Bytes().begin(), request.Bytes().end()),
            (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB}));
  std::uint8_t out[300];
  mbap->BeginRequest();
  // 8 bytes with CRC, less 2, plus the 6 header bytes make 12; the header's length field says 6.
  ASSERT_EQ(mbap->Encode(request, out, sizeof out), 12);
  EXPECT_EQ(Bytes(out, out + 12),
            (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x3D}));
  // kMbap carries id 1, the id of the attempt just encoded, so it is the current reply and not a
  // late one.
  EXPECT_FALSE(mbap->AnswersEarlierRequest(kMbap.data(), static_cast<std::int32_t>(kMbap.size())));
  mbap->BeginRequest();
  mbap->Encode(request, out, sizeof out);
  EXPECT_EQ(out[1], 0x02);
  // The same bytes count as late now, because the second attempt went out under id 2.
  EXPECT_TRUE(mbap->AnswersEarlierRequest(kMbap.data(), static_cast<std::int32_t>(kMbap.size())));
  TModbusBuffer reply(256);
  // Decoding succeeds although the id is an earlier attempt's, so it does not filter late replies;
  // that takes a separate call to AnswersEarlierRequest.
  ASSERT_TRUE(mbap->DecodeReceived(kMbap.data(), static_cast<std::int32_t>(kMbap.size()), reply));
  // The six header bytes are gone and a CRC has been computed and added: 13 - 6 + 2 = 9.
  EXPECT_EQ(Bytes(reply.Bytes().begin(), reply.Bytes().end()), kReply);
  EXPECT_TRUE(mbap->VerifyChecksum(reply));
  EXPECT_FALSE(mbap->DecodeReceived(kMbap.data(), 9, reply)) << "cut short";
  // The buffer still held the 9 bytes decoded above, so size 0 shows that a failed decode empties
  // it and leaves no old reply behind.
  EXPECT_EQ(reply.Size(), 0);
}

} // namespace
