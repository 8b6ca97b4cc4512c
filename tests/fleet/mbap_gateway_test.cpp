// SPDX-License-Identifier: GPL-3.0-or-later
// The gateway's framing and translation against hand-written Modbus TCP frames (MBAP header:
// transaction id, protocol 0, length of unit id + PDU, unit id).

#include <gtest/gtest.h>

#include "fleet/gateway/mbap_gateway.h"

namespace {

using fleet::TBytes;
using fleet::TMbapRequest;
using fleet::TTakeResult;

// Follows a Modbus TCP request through the gateway's steps: cut from the byte stream, translated
// into a line request or refused at once, and the line's reply turned back into a PDU and a frame.
// The functions are called directly with literal bytes, so neither a socket nor a serial line is
// involved. A refusal or failure is answered with the function code plus 0x80, followed by one
// exception code.
TEST(MbapGateway, TakesWholeRequestsOffAStreamCutAnywhere) {
  // Read 61 holding registers from 1, unit 2, transaction 0x1234; then half of a second one.
  TBytes stream{0x12, 0x34, 0x00, 0x00, 0x00, 0x06, 0x02, 0x03, 0x00, 0x01, 0x00, 0x3D,
                0x00, 0x01, 0x00, 0x00, 0x00};
  TMbapRequest r;
  // The length field is 6: one byte of unit id and five of PDU. With the six bytes before it, the
  // whole request takes 12 bytes.
  ASSERT_EQ(fleet::TakeMbapRequest(stream, r), TTakeResult::trTaken);
  EXPECT_EQ(r.TransactionId, 0x1234);
  EXPECT_EQ(r.Unit, 2);
  EXPECT_EQ(r.Pdu, (TBytes{0x03, 0x00, 0x01, 0x00, 0x3D}));
  EXPECT_EQ(fleet::TakeMbapRequest(stream, r), TTakeResult::trNeedMore);
  // The five bytes of the unfinished request stay in the buffer, ready for the rest to be
  // appended.
  EXPECT_EQ(stream.size(), 5u);

  TBytes otherProtocol{0x00, 0x01, 0x00, 0x01, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01};
  EXPECT_EQ(fleet::TakeMbapRequest(otherProtocol, r), TTakeResult::trBad);
  // A length of zero leaves no room even for the unit id, so the header alone settles it.
  TBytes zeroLength{0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(fleet::TakeMbapRequest(zeroLength, r), TTakeResult::trBad);
  // 65535 is refused from the header; answering trNeedMore would keep the connection collecting
  // bytes for a frame that cannot be valid.
  TBytes tooLong{0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(fleet::TakeMbapRequest(tooLong, r), TTakeResult::trBad);
}

TEST(MbapGateway, RefusesWhatMustNotReachTheLine) {
  // Exception codes in the answers: 0x01 illegal function, 0x03 illegal data value, 0x0A gateway
  // path unavailable. The limit for a read is 125 registers, so 0x7E (126) is refused, and a
  // multiple write of 2 registers must announce 4 data bytes, not 2.
  struct {
    const char *What;
    std::uint8_t Unit;
    TBytes Pdu;
    bool Writes;
    TBytes Answer; // empty: goes to the line
  } cases[] = {
      {"read", 1, {0x03, 0x00, 0x01, 0x00, 0x3D}, false, {}},
      {"broadcast", 0, {0x03, 0x00, 0x01, 0x00, 0x3D}, false, {0x83, 0x0A}},
      {"write while read-only", 1, {0x06, 0x75, 0x38, 0x00, 0x05}, false, {0x86, 0x01}},
      {"write allowed", 1, {0x06, 0x75, 0x38, 0x00, 0x05}, true, {}},
      {"multiple write while read-only", 1, {0x10, 0x01, 0x91, 0x00, 0x01, 0x02, 0x00, 0x07}, false, {0x90, 0x01}},
      {"multiple write allowed", 1, {0x10, 0x01, 0x91, 0x00, 0x01, 0x02, 0x00, 0x07}, true, {}},
      {"byte count not twice the count", 1, {0x10, 0x01, 0x91, 0x00, 0x02, 0x02, 0x00, 0x07}, true, {0x90, 0x03}},
      {"126 registers", 1, {0x03, 0x00, 0x01, 0x00, 0x7E}, false, {0x83, 0x03}},
      {"no registers", 1, {0x03, 0x00, 0x01, 0x00, 0x00}, false, {0x83, 0x03}},
      {"input registers", 1, {0x04, 0x00, 0x01, 0x00, 0x01}, true, {0x84, 0x01}},
      {"short read", 1, {0x03, 0x00, 0x01}, false, {0x83, 0x03}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    const auto d = fleet::Translate({7, c.Unit, c.Pdu}, c.Writes);
    EXPECT_EQ(d.Answer, c.Answer);
    // Exactly one of the two is set: either a request for the line or an immediate answer.
    EXPECT_EQ(d.Request.has_value(), c.Answer.empty());
  }
  const auto write = fleet::Translate({7, 3, {0x06, 0x75, 0x38, 0x00, 0x05}}, true);
  // The optional is dereferenced below, so the test has to stop here if it is empty.
  ASSERT_TRUE(write.Request);
  EXPECT_EQ(write.Request->Address, 3);
  // 0x7538 is 30008: the address goes through unchanged, with no offset added.
  EXPECT_EQ(write.Request->Start, 30008);
  EXPECT_EQ(write.Request->Values, (modbus::TRegValues{5}));
}

TEST(MbapGateway, RepliesCarryTheValuesTheControllersExceptionOrTargetFailed) {
  line::TReply valid;
  valid.Info.ReplyStatus = modbus::rsValidReply;
  valid.Start = 1;
  valid.Count = 2;
  valid.Values = {0x1234, 0x00D7};
  // Two registers make a byte count of 4, and each value goes out high byte first.
  EXPECT_EQ(fleet::ReplyPdu(0x03, valid), (TBytes{0x03, 0x04, 0x12, 0x34, 0x00, 0xD7}));
  // The length is 7, the unit id plus the six PDU bytes; the transaction id comes back as given so
  // the client can match the reply.
  EXPECT_EQ(fleet::MbapFrame(0xBEEF, 1, fleet::ReplyPdu(0x03, valid)),
            (TBytes{0xBE, 0xEF, 0x00, 0x00, 0x00, 0x07, 0x01, 0x03, 0x04, 0x12, 0x34, 0x00, 0xD7}));
  line::TReply echo;
  echo.Info.ReplyStatus = modbus::rsValidReply;
  echo.Start = 30008;
  echo.Count = 1;
  echo.Values = {5};
  // A single write is answered with address and value, without a byte count.
  EXPECT_EQ(fleet::ReplyPdu(0x06, echo), (TBytes{0x06, 0x75, 0x38, 0x00, 0x05}));
  line::TReply exception;
  exception.Info.ReplyStatus = modbus::rsExceptionReply;
  exception.Info.ExceptionCode = 2;
  // The controller's own exception code is passed on as it is.
  EXPECT_EQ(fleet::ReplyPdu(0x03, exception), (TBytes{0x83, 0x02}));
  line::TReply silent; // rsNoReply
  EXPECT_EQ(fleet::ReplyPdu(0x03, silent), (TBytes{0x83, 0x0B}));
  line::TReply garbled;
  garbled.Info.ReplyStatus = modbus::rsInvalidReply;
  // A damaged reply gets the same 0x0B (target failed to respond) as silence, here on function
  // 0x10, giving 0x90.
  EXPECT_EQ(fleet::ReplyPdu(0x10, garbled), (TBytes{0x90, 0x0B}));
}

} // namespace
