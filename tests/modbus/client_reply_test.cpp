// SPDX-License-Identifier: GPL-3.0-or-later
// ProcessReply: for each function code, the values the event carries and how the reply is judged
// against the request. Transactions are built by hand as the transaction thread hands them over.

#include "client_fixture.h"

namespace modbus::clienttest {
namespace {

using ClientReplies = ClientFixture;

// 01 03 00 01 00 3D: 61 registers from register 1.
const Bytes ReadLive = WithCRC({0x01, 0x03, 0x00, 0x01, 0x00, 0x3D});

// A reply to ReadLive whose byte count is `byteCount` and that carries `words` values 1, 2, ...
Bytes LiveReply(std::uint8_t byteCount, int words) {
  // The byte count is stored as given and not derived from `words`, so a test can make the two
  // disagree. LiveReply(122, 58) announces 122 bytes but carries 116.
  Bytes r = {0x01, 0x03, byteCount};
  for (int i = 1; i <= words; ++i) {
    r.push_back(static_cast<std::uint8_t>(i >> 8));
    r.push_back(static_cast<std::uint8_t>(i & 0xFF));
  }
  // The CRC is computed last, over the finished frame, so even a reply with a false byte count has
  // a correct checksum.
  return WithCRC(r);
}

// Builds the expected list: `n` values, of which the first `valid` count up from 1 and the rest
// stay 0. Counting(61, 58) ends in 57, 58, 0, 0, 0. `valid` must not exceed `n`, as the loop does
// not check it.
TRegValues Counting(int n, int valid) {
  TRegValues v(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < valid; ++i)
    v[static_cast<std::size_t>(i)] = static_cast<Word>(i + 1);
  return v;
}

// `calls` separates a handler that never ran from one that ran and delivered zeros.
struct RegistersSeen {
  int calls = 0;
  TModbusClient *sender = nullptr;
  TTransactionInfo info;
  Word start = 0, count = 0;
  TRegValues values;
};

// The returned handler keeps a reference to `seen`, so `seen` must outlive every ProcessReply call
// made while the handler is installed.
TMultipleRegistersAccessEvent Record(RegistersSeen &seen) {
  return [&seen](TModbusClient &sender, const TTransactionInfo &info, Word start, Word count,
                 const TRegValues &values) {
    ++seen.calls;
    seen.sender = &sender;
    seen.info = info;
    seen.start = start;
    seen.count = count;
    // The values are copied, so the checks can run after ProcessReply has returned.
    seen.values = values;
  };
}

// `status` is what the transaction holds on entry, and `delivered` is what it and the event must
// hold afterwards. They differ where ProcessReply itself finds the reply wrong.
struct ReadCase {
  const char *name;
  Bytes reply;
  TReplyStatus status;
  TReplyStatus delivered;
  TRegValues values;
};

// ClientFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class HoldingRegistersReply : public ClientFixture, public testing::WithParamInterface<ReadCase> {};

TEST_P(HoldingRegistersReply, EventCarriesStatusAndValues) {
  const ReadCase &c = GetParam();
  RegistersSeen seen;
  client.OnHoldingRegistersRead = Record(seen);
  auto t = Finished(ReadLive, c.reply, c.status);
  // Finished does not set the ID, so the test sets it here to see that it reaches the event
  // unchanged.
  t->Info.TransactionID = 42;
  client.ProcessReply(*t);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.sender, &client);
  EXPECT_EQ(seen.info.TransactionID, 42u);
  EXPECT_EQ(seen.info.ReplyStatus, c.delivered);
  // The verdict must also be written back to the transaction, not just to the info passed to the
  // handler.
  EXPECT_EQ(t->Info.ReplyStatus, c.delivered);
  // Start and count come from the request, so they are the same even in the timeout case, where
  // the reply is empty.
  EXPECT_EQ(seen.start, 1);
  EXPECT_EQ(seen.count, 61);
  EXPECT_EQ(seen.values, c.values);
}

// 61 registers take 122 bytes. A count of 120 gives 60 registers, and the whole reply is refused
// with zeros although 60 values are present. In the last case the frame is well formed, but a
// status that is already invalid keeps its values from being read.
INSTANTIATE_TEST_SUITE_P(
    , HoldingRegistersReply,
    testing::Values(
        ReadCase{"valid", LiveReply(122, 61), rsValidReply, rsValidReply, Counting(61, 61)},
        // 123 / 2 rounds down to 61: accepted.
        ReadCase{"oddByteCount", LiveReply(123, 61), rsValidReply, rsValidReply, Counting(61, 61)},
        ReadCase{"timeout", {}, rsNoReply, rsNoReply, Counting(61, 0)},
        ReadCase{"byteCount120", LiveReply(120, 60), rsValidReply, rsInvalidReply, Counting(61, 0)},
        // Values read before the reply ran out stay.
        ReadCase{"short", LiveReply(122, 58), rsValidReply, rsInvalidReply, Counting(61, 58)},
        // The last field would be the CRC itself: not a value.
        ReadCase{"intoChecksum", LiveReply(122, 60), rsValidReply, rsInvalidReply,
                 Counting(61, 60)},
        ReadCase{"invalidFromThread", LiveReply(122, 61), rsInvalidReply, rsInvalidReply,
                 Counting(61, 0)}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

// The reply carries function 0x83, which is 0x03 with the top bit set, yet the holding registers
// event is expected because the request was a 03.
TEST_F(ClientReplies, ExceptionReplyArrivesAsTheUsualEventWithZeros) {
  RegistersSeen seen;
  client.OnHoldingRegistersRead = Record(seen);
  auto t = Finished(ReadLive, WithCRC({0x01, 0x83, 0x02}), rsExceptionReply);
  // Finished leaves the exception fields alone, so they are filled by hand before the client sees
  // the transaction.
  t->Info.ServerException = 2;
  t->Info.ExceptionCode = 2;
  client.ProcessReply(*t);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.info.ReplyStatus, rsExceptionReply);
  EXPECT_EQ(seen.info.ServerException, 2);
  EXPECT_EQ(seen.info.ExceptionCode, 2);
  // The list still has 61 entries, the count asked for, so a handler can index it without looking
  // at the status first.
  EXPECT_EQ(seen.values, TRegValues(61, 0));
}

// Function 04 has the same layout as 03 but must reach the other handler. The data bytes 0, 7, 1,
// 0 give 7 and 1 * 256 + 0 = 256.
TEST_F(ClientReplies, InputRegistersUseTheirOwnEvent) {
  RegistersSeen holding, input;
  client.OnHoldingRegistersRead = Record(holding);
  client.OnInputRegistersRead = Record(input);
  auto t = Finished(WithCRC({0x01, 0x04, 0x00, 0x08, 0x00, 0x02}),
                    WithCRC({0x01, 0x04, 0x04, 0, 7, 1, 0}), rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(holding.calls, 0);
  ASSERT_EQ(input.calls, 1);
  EXPECT_EQ(input.start, 8);
  EXPECT_EQ(input.values, (TRegValues{7, 256}));
}

struct WriteSeen {
  int calls = 0;
  TTransactionInfo info;
  Word address = 0, value = 0;
};

// The request is the same in all cases, a write of 5 to 0x7538, so a case needs just the reply and
// the verdict.
struct SingleWriteCase {
  Bytes reply;
  TReplyStatus delivered;
};

class SingleRegisterWriteReply : public ClientFixture,
                                 public testing::WithParamInterface<SingleWriteCase> {};

// 0x7538 is 30008. Address and value are checked against the request even when the reply
// disagrees, so the handler learns what was asked for and the status tells whether it was
// confirmed.
TEST_P(SingleRegisterWriteReply, ValueComesFromTheRequest) {
  WriteSeen seen;
  client.OnSingleRegisterWrite = [&](TModbusClient &, const TTransactionInfo &info, Word a,
                                     Word v) {
    ++seen.calls;
    seen.info = info;
    seen.address = a;
    seen.value = v;
  };
  auto t = Finished(WithCRC({0x01, 0x06, 0x75, 0x38, 0x00, 0x05}), GetParam().reply, rsValidReply);
  client.ProcessReply(*t);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.address, 30008);
  EXPECT_EQ(seen.value, 5);
  EXPECT_EQ(seen.info.ReplyStatus, GetParam().delivered);
}

// The replies are an exact echo, a wrong value, a wrong address (0x7539) and a frame that ends
// after the address. In the last one the two bytes in the value's place are the CRC.
INSTANTIATE_TEST_SUITE_P(
    , SingleRegisterWriteReply,
    testing::Values(SingleWriteCase{WithCRC({0x01, 0x06, 0x75, 0x38, 0x00, 0x05}), rsValidReply},
                    // echoes value 6 to a write of 5
                    SingleWriteCase{WithCRC({0x01, 0x06, 0x75, 0x38, 0x00, 0x06}), rsInvalidReply},
                    SingleWriteCase{WithCRC({0x01, 0x06, 0x75, 0x39, 0x00, 0x05}), rsInvalidReply},
                    SingleWriteCase{WithCRC({0x01, 0x06, 0x75, 0x38}), rsInvalidReply}));

// The reply repeats start and count but carries no register values, so those in the event can only
// come from the request. 0x0191 is register 401.
TEST_F(ClientReplies, MultipleRegistersWriteChecksStartAndCount) {
  const Bytes request = WithCRC({0x01, 0x10, 0x01, 0x91, 0x00, 0x02, 0x04, 0x12, 0x34, 0xAB, 0xCD});
  struct Case {
    Bytes reply;
    TReplyStatus delivered;
  } cases[] = {{WithCRC({0x01, 0x10, 0x01, 0x91, 0x00, 0x02}), rsValidReply},
               {WithCRC({0x01, 0x10, 0x01, 0x91, 0x00, 0x03}), rsInvalidReply},
               {WithCRC({0x01, 0x10, 0x01, 0x92, 0x00, 0x02}), rsInvalidReply}};
  for (const Case &c : cases) {
    RegistersSeen seen;
    // The handler is installed again in each pass because the previous one refers to a `seen` that
    // no longer exists.
    client.OnMultipleRegistersWrite = Record(seen);
    auto t = Finished(request, c.reply, rsValidReply);
    client.ProcessReply(*t);
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.info.ReplyStatus, c.delivered);
    EXPECT_EQ(seen.start, 401);
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(seen.values, (TRegValues{0x1234, 0xABCD})) << "values from the request in every case";
  }
}

struct BitsSeen {
  int calls = 0;
  TTransactionInfo info;
  Word start = 0, count = 0;
  TBitValues bits;
};

// Overload for bit events, chosen by the type of `seen`. As with the register form, the handler
// holds a reference and copies the bits.
TMultipleBitsAccessEvent Record(BitsSeen &seen) {
  return [&seen](TModbusClient &, const TTransactionInfo &info, Word start, Word count,
                 const TBitValues &bits) {
    ++seen.calls;
    seen.info = info;
    seen.start = start;
    seen.count = count;
    seen.bits = bits;
  };
}

// Ten bits need two bytes, and only the two lowest bits of the second byte are used. The list must
// have 10 entries, not 16.
TEST_F(ClientReplies, CoilsAndDiscreteInputsUnpackLeastSignificantBitFirst) {
  // Bits of CD hex from bit 0: 1 0 1 1 0 0 1 1; then 01 hex: 1 0.
  const TBitValues expected = {true, false, true, true, false, false, true, true, true, false};
  // Functions 01 and 02 share the frame layout and differ in the handler they reach, so one body
  // covers both.
  for (std::uint8_t function : {0x01, 0x02}) {
    BitsSeen coils, inputs;
    client.OnCoilsRead = Record(coils);
    client.OnDiscreteInputsRead = Record(inputs);
    auto t = Finished(WithCRC({0x01, function, 0x00, 0x13, 0x00, 0x0A}),
                      WithCRC({0x01, function, 0x02, 0xCD, 0x01}), rsValidReply);
    client.ProcessReply(*t);
    // If the wrong handler ran, the chosen record would still hold its defaults and the checks
    // below would fail.
    BitsSeen &seen = function == 1 ? coils : inputs;
    // The sum of 1 shows that one handler ran once and the other not at all.
    EXPECT_EQ(coils.calls + inputs.calls, 1);
    EXPECT_EQ(seen.info.ReplyStatus, rsValidReply);
    EXPECT_EQ(seen.start, 0x13);
    EXPECT_EQ(seen.count, 10);
    EXPECT_EQ(seen.bits, expected);
  }
}

// Ten coils need 2 data bytes, but the reply announces 1. The eight bits it does carry are
// dropped, and all ten entries arrive as false.
TEST_F(ClientReplies, CoilReadWithWrongByteCountIsInvalidWithFalseBits) {
  BitsSeen seen;
  client.OnCoilsRead = Record(seen);
  auto t = Finished(WithCRC({0x01, 0x01, 0x00, 0x13, 0x00, 0x0A}),
                    WithCRC({0x01, 0x01, 0x01, 0xCD}), rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(seen.info.ReplyStatus, rsInvalidReply);
  EXPECT_EQ(seen.bits, TBitValues(10, false));
}

// A reply to this write holds start and count but no coil states, so the bits must be unpacked
// from the request's data bytes CD 01.
TEST_F(ClientReplies, MultipleCoilsWriteUnpacksTheRequest) {
  BitsSeen seen;
  client.OnMultipleCoilsWrite = Record(seen);
  auto t = Finished(WithCRC({0x01, 0x0F, 0x00, 0x13, 0x00, 0x0A, 0x02, 0xCD, 0x01}),
                    WithCRC({0x01, 0x0F, 0x00, 0x13, 0x00, 0x0A}), rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(seen.info.ReplyStatus, rsValidReply);
  EXPECT_EQ(seen.bits,
            (TBitValues{true, false, true, true, false, false, true, true, true, false}));
}

// In the third case the request says FF00 and the reply echoes 0000. The event still reports true,
// taken from the request, and the mismatch shows in the status.
TEST_F(ClientReplies, SingleCoilValueIsOnOnlyForFF00) {
  struct Case {
    std::uint8_t hi, lo;
    bool on;
    Bytes reply;
    TReplyStatus delivered;
  } cases[] = {{0xFF, 0x00, true, WithCRC({0x01, 0x05, 0x00, 0xAC, 0xFF, 0x00}), rsValidReply},
               {0x00, 0x00, false, WithCRC({0x01, 0x05, 0x00, 0xAC, 0x00, 0x00}), rsValidReply},
               {0xFF, 0x00, true, WithCRC({0x01, 0x05, 0x00, 0xAC, 0x00, 0x00}), rsInvalidReply}};
  for (const Case &c : cases) {
    int calls = 0;
    // Starting from the opposite of the expected value means a handler that does not deliver it
    // cannot pass by chance.
    bool value = !c.on;
    TTransactionInfo info;
    // The lambda refers to locals of this pass, so it has to be replaced before the next
    // transaction is processed.
    client.OnSingleCoilWrite = [&](TModbusClient &, const TTransactionInfo &i, Word address,
                                   bool v) {
      ++calls;
      info = i;
      value = v;
      EXPECT_EQ(address, 0xAC);
    };
    auto t = Finished(WithCRC({0x01, 0x05, 0x00, 0xAC, c.hi, c.lo}), c.reply, rsValidReply);
    client.ProcessReply(*t);
    // The address check sits inside the handler and would be skipped if the handler never ran, so
    // the call count is checked as well.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value, c.on);
    EXPECT_EQ(info.ReplyStatus, c.delivered);
  }
}

// 0x81 is 1000 0001 in binary, so entries 0 and 7 are true and the six between them are false.
TEST_F(ClientReplies, ExceptionStatusIsEightBitsFromBitZero) {
  TExceptionStatusValues seen{};
  TReplyStatus status = rsNoReply;
  client.OnExceptionStatusRead = [&](TModbusClient &, const TTransactionInfo &info,
                                     const TExceptionStatusValues &values) {
    seen = values;
    status = info.ReplyStatus;
  };
  auto t = Finished(WithCRC({0x01, 0x07}), WithCRC({0x01, 0x07, 0x81}), rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(status, rsValidReply);
  EXPECT_EQ(seen, (TExceptionStatusValues{true, false, false, false, false, false, false, true}));

  // `seen` still holds the bits of the first reply. Finding it all false afterwards shows that an
  // unanswered request also raises the event and does not leave old values in place.
  auto silent = Finished(WithCRC({0x01, 0x07}), {}, rsNoReply);
  client.ProcessReply(*silent);
  EXPECT_EQ(seen, TExceptionStatusValues{});
}

// A request is built from `sub` and `data`. The reply fields are kept as raw bytes so that a case
// can change them or cut them short.
struct DiagnosticCase {
  const char *name;
  std::uint16_t sub, data;
  Bytes replyFields; // sub-function and data of the reply
  TDiagnosticAction action;
  Word result;
  TReplyStatus delivered;
};

class DiagnosticsReply : public ClientFixture,
                         public testing::WithParamInterface<DiagnosticCase> {};

TEST_P(DiagnosticsReply, ActionFromTheRequestResultFromTheReply) {
  const DiagnosticCase &c = GetParam();
  int calls = 0;
  TDiagnosticAction action{};
  // Starts at a value that no case expects, so a result of 0 must have come from the event.
  Word result = 0xFFFF;
  TReplyStatus status = rsNoReply;
  client.OnDiagnostics = [&](TModbusClient &, const TTransactionInfo &info, TDiagnosticAction a,
                             Word r) {
    ++calls;
    action = a;
    result = r;
    status = info.ReplyStatus;
  };
  // Server address, function and CRC are added around the case's fields, so a shortened reply
  // still has a correct checksum.
  Bytes reply = {0x01, 0x08};
  reply.insert(reply.end(), c.replyFields.begin(), c.replyFields.end());
  // The casts keep the low eight bits, which splits each word high byte first: sub-function 11
  // becomes 00 0B.
  auto t = Finished(
      WithCRC({0x01, 0x08, static_cast<std::uint8_t>(c.sub >> 8), static_cast<std::uint8_t>(c.sub),
               static_cast<std::uint8_t>(c.data >> 8), static_cast<std::uint8_t>(c.data)}),
      WithCRC(reply), rsValidReply);
  client.ProcessReply(*t);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(action, c.action);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(status, c.delivered);
}

// An echo is judged by comparing the data, and its result stays 0 even when valid. A counter
// delivers the reply's data, 0x42. Sub-function 12 in answer to 11 makes the reply invalid, and so
// does a missing data field, where the CRC would otherwise be taken for the counter. Both give 0.
INSTANTIATE_TEST_SUITE_P(
    , DiagnosticsReply,
    testing::Values(
        DiagnosticCase{"echo", 0, 0x1234, {0, 0, 0x12, 0x34}, daReturnQueryData, 0, rsValidReply},
        DiagnosticCase{
            "echoDiffers", 0, 0x1234, {0, 0, 0x12, 0x35}, daReturnQueryData, 0, rsInvalidReply},
        DiagnosticCase{"clearLog",
                       1,
                       0xFF00,
                       {0, 1, 0xFF, 0x00},
                       daRestartCommunicationsClearLog,
                       0,
                       rsValidReply},
        DiagnosticCase{
            "counter", 11, 0, {0, 11, 0x00, 0x42}, daReturnBusMessageCount, 0x42, rsValidReply},
        DiagnosticCase{
            "otherSub", 11, 0, {0, 12, 0x00, 0x42}, daReturnBusMessageCount, 0, rsInvalidReply},
        DiagnosticCase{"short", 11, 0, {0, 11}, daReturnBusMessageCount, 0, rsInvalidReply}),
    [](const testing::TestParamInfo<DiagnosticCase> &info) { return info.param.name; });

// Sub-function 3 has no matching action to pass to the handler. ProcessReply raises an error
// before any event, although the reply echoes the request exactly.
TEST_F(ClientReplies, UnknownDiagnosticSubFunctionLeavesProcessReply) {
  int calls = 0;
  client.OnDiagnostics = [&](TModbusClient &, const TTransactionInfo &, TDiagnosticAction, Word) {
    ++calls;
  };
  auto t = Finished(WithCRC({0x01, 0x08, 0x00, 0x03, 0x00, 0x00}),
                    WithCRC({0x01, 0x08, 0x00, 0x03, 0x00, 0x00}), rsValidReply);
  EXPECT_EQ(ErrorOf([&] { client.ProcessReply(*t); }), "Diagnostic action was not recognized");
  EXPECT_EQ(calls, 0);
}

// The byte after the function code is the length, 3, and the three bytes behind it are delivered
// unchanged.
TEST_F(ClientReplies, ServerIdentificationReport) {
  std::int32_t count = -1;
  TServerIdentificationData data;
  client.OnServerIdentificationReport = [&](TModbusClient &, const TTransactionInfo &,
                                            std::int32_t n, const TServerIdentificationData &d) {
    count = n;
    data = d;
  };
  auto t =
      Finished(WithCRC({0x01, 0x11}), WithCRC({0x01, 0x11, 0x03, 0x5A, 0xFF, 0x07}), rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(data, (TServerIdentificationData{0x5A, 0xFF, 0x07}));

  // After a timeout the event must replace the earlier results with a count of 0 and an empty
  // list.
  auto none = Finished(WithCRC({0x01, 0x11}), {}, rsNoReply);
  client.ProcessReply(*none);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(data.empty());
}

// The correct reply repeats the whole request, so the first case reuses the request frame as its
// reply. The second differs in the last bit of the OR mask, 0x24 for 0x25, and the event still
// carries 0x25.
TEST_F(ClientReplies, MaskWriteRepeatsAllThreeFields) {
  const Bytes request = WithCRC({0x01, 0x16, 0x00, 0x04, 0x00, 0xF2, 0x00, 0x25});
  struct Case {
    Bytes reply;
    TReplyStatus delivered;
  } cases[] = {{request, rsValidReply},
               {WithCRC({0x01, 0x16, 0x00, 0x04, 0x00, 0xF2, 0x00, 0x24}), rsInvalidReply}};
  for (const Case &c : cases) {
    Word address = 0, andMask = 0, orMask = 0;
    TReplyStatus status = rsNoReply;
    client.OnSingleRegisterMaskWrite = [&](TModbusClient &, const TTransactionInfo &info, Word a,
                                           Word am, Word om) {
      address = a;
      andMask = am;
      orMask = om;
      status = info.ReplyStatus;
    };
    auto t = Finished(request, c.reply, rsValidReply);
    client.ProcessReply(*t);
    EXPECT_EQ(address, 4);
    EXPECT_EQ(andMask, 0xF2);
    EXPECT_EQ(orMask, 0x25);
    EXPECT_EQ(status, c.delivered);
  }
}

// A tuple holds file number, record number and values, so a whole record can be compared in one
// check.
struct FileSeen {
  int calls = 0;
  TReplyStatus status = rsNoReply;
  std::vector<std::tuple<Word, Word, TRegValues>> records;
};

// The list arrives by reference, so its contents are copied out while the handler runs and the
// list itself is not kept.
TFileRecordAccessEvent Record(FileSeen &seen) {
  return [&seen](TModbusClient &, const TTransactionInfo &info, TModbusFileRecordList &list) {
    ++seen.calls;
    seen.status = info.ReplyStatus;
    // Clearing first means the records are those of the latest event, even if `seen` serves more
    // than one.
    seen.records.clear();
    for (std::int32_t i = 0; i < list.Count(); ++i)
      seen.records.emplace_back(list.Items(i).FileNumber(), list.Items(i).RecordNumber(),
                                list.Items(i).Values());
  };
}

// The protocol guide's example: file 4 records 1..2, file 3 records 9..10.
const Bytes ReadFileRequest = WithCRC({0x01, 0x14, 0x0E, 0x06, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02,
                                       0x06, 0x00, 0x03, 0x00, 0x09, 0x00, 0x02});

// Each group is a length byte of 05, a reference type and two registers: 1 + 1 + 4 = 6 bytes. Two
// groups make 12, so 0x0C is the correct `dataLength` and 0x06 the correct `secondReference`.
// Other values produce a faulty reply with a correct CRC.
Bytes ReadFileReply(std::uint8_t dataLength, std::uint8_t secondReference) {
  return WithCRC({0x01, 0x14, dataLength, 0x05, 0x06, 0x0D, 0xFE, 0x00, 0x20, 0x05, secondReference,
                  0x33, 0xCD, 0x00, 0x40});
}

// File and record numbers are absent from the reply. They come from the request, and the reply's
// groups are matched to its records by order.
TEST_F(ClientReplies, ReadFileRecordFillsEachRecord) {
  FileSeen seen;
  client.OnFileRecordRead = Record(seen);
  auto t = Finished(ReadFileRequest, ReadFileReply(0x0C, 0x06), rsValidReply);
  client.ProcessReply(*t);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.status, rsValidReply);
  ASSERT_EQ(seen.records.size(), 2u);
  EXPECT_EQ(seen.records[0], std::make_tuple(Word{4}, Word{1}, TRegValues{0x0DFE, 0x0020}));
  EXPECT_EQ(seen.records[1], std::make_tuple(Word{3}, Word{9}, TRegValues{0x33CD, 0x0040}));
}

// The record list is built from the request, so both records are present even when the reply is
// refused. The second keeps its two zeros because its group was not accepted.
TEST_F(ClientReplies, ReadFileRecordMismatches) {
  struct Case {
    Bytes reply;
    TRegValues second;
  } cases[] = {{ReadFileReply(0x0D, 0x06), {0, 0}},  // response length
               {ReadFileReply(0x0C, 0x07), {0, 0}}}; // reference type
  for (const Case &c : cases) {
    FileSeen seen;
    client.OnFileRecordRead = Record(seen);
    auto t = Finished(ReadFileRequest, c.reply, rsValidReply);
    client.ProcessReply(*t);
    // ASSERT stops the test here if a record is missing, before records[1] is accessed below.
    ASSERT_EQ(seen.records.size(), 2u);
    EXPECT_EQ(seen.status, rsInvalidReply);
    EXPECT_EQ(std::get<2>(seen.records[1]), c.second);
  }
}

// The protocol guide's example: file 4, records 7..9.
const Bytes WriteFileRequest = WithCRC({0x01, 0x15, 0x0D, 0x06, 0x00, 0x04, 0x00, 0x07, 0x00, 0x03,
                                        0x06, 0xAF, 0x04, 0xBE, 0x10, 0x0D});

// A correct reply is the request itself, so the same frame is used for both. Its length byte 0x0D
// is 13: 7 bytes of record header and 6 bytes of data.
TEST_F(ClientReplies, WriteFileRecordEchoIsValidWithValuesFromTheRequest) {
  FileSeen seen;
  client.OnFileRecordWrite = Record(seen);
  auto t = Finished(WriteFileRequest, WriteFileRequest, rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(seen.status, rsValidReply);
  ASSERT_EQ(seen.records.size(), 1u);
  EXPECT_EQ(seen.records[0], std::make_tuple(Word{4}, Word{7}, TRegValues{0x06AF, 0x04BE, 0x100D}));
}

// The comparison covers the full frame, including server address, function and CRC.
TEST_F(ClientReplies, WriteFileRecordReplyDifferingInAnyByteIsInvalid) {
  for (std::size_t i = 0; i < WriteFileRequest.size(); ++i) {
    Bytes reply = WriteFileRequest;
    // Flipping the lowest bit guarantees a different byte. The CRC is not recomputed and the
    // status handed in is still valid, so ProcessReply has to find the difference by comparing.
    reply[i] ^= 0x01;
    FileSeen seen;
    client.OnFileRecordWrite = Record(seen);
    auto t = Finished(WriteFileRequest, reply, rsValidReply);
    client.ProcessReply(*t);
    EXPECT_EQ(seen.status, rsInvalidReply) << "byte " << i;
    // Even a refused reply must deliver the one record that was asked for.
    ASSERT_EQ(seen.records.size(), 1u);
  }
  FileSeen seen;
  client.OnFileRecordWrite = Record(seen);
  // All bytes of the request match here and one more follows, so this fails unless the lengths are
  // compared too.
  Bytes longer = WriteFileRequest;
  longer.push_back(0);
  auto t = Finished(WriteFileRequest, longer, rsValidReply);
  client.ProcessReply(*t);
  EXPECT_EQ(seen.status, rsInvalidReply);
}

// Function 0x2B is passed over silently: no error is raised and the status stays as it was handed
// in. An unknown diagnostic sub-function, in contrast, raises an error.
TEST_F(ClientReplies, UnknownFunctionRaisesNoEvent) {
  RegistersSeen seen;
  client.OnHoldingRegistersRead = Record(seen);
  auto t =
      Finished(WithCRC({0x01, 0x2B, 0x0E, 0x01, 0x00}), WithCRC({0x01, 0x2B, 0x0E}), rsValidReply);
  EXPECT_EQ(ErrorOf([&] { client.ProcessReply(*t); }), "");
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(t->Info.ReplyStatus, rsValidReply);
}

// ProcessReply does not swallow what a handler throws, so its caller must be ready for exceptions
// of any type.
TEST_F(ClientReplies, HandlerExceptionLeavesProcessReply) {
  client.OnHoldingRegistersRead = [](TModbusClient &, const TTransactionInfo &, Word, Word,
                                     const TRegValues &) {
    throw std::runtime_error("handler failed");
  };
  auto t = Finished(ReadLive, LiveReply(122, 61), rsValidReply);
  EXPECT_THROW(
      {
        try {
          client.ProcessReply(*t);
        } catch (const std::runtime_error &e) {
          EXPECT_STREQ(e.what(), "handler failed");
          // Rethrowing is needed because EXPECT_THROW must see the exception leave the block. The
          // inner catch exists just to check the text.
          throw;
        }
      },
      std::runtime_error);
}

// A subclass can take the events through the raisers instead of the handlers.
class RecordingClient : public TModbusClient {
public:
  int raised = 0;

protected:
  // The override counts and does not call the base method, so it takes the place of the step that
  // would run a handler.
  void DoHoldingRegistersRead(const TTransactionInfo &, Word, Word, const TRegValues &) override {
    ++raised;
  }
  // `description` already holds the standard text on entry and can be extended or replaced in
  // place.
  void DoTranslateExceptionCode(std::uint8_t code, std::string &description) override {
    description += " [" + std::to_string(code) + "]";
  }
};

// The subclass is a separate client, so it is bound to the fixture's connection in the same way as
// `client`. Code 6 shows the order: standard text first, then the override's addition.
TEST_F(ClientReplies, RaisersAreOverridable) {
  RecordingClient recording;
  recording.SetConnection(&connection);
  auto t = Finished(ReadLive, LiveReply(122, 61), rsValidReply);
  recording.ProcessReply(*t);
  EXPECT_EQ(recording.raised, 1);
  EXPECT_EQ(recording.TranslateExceptionCode(6), "Server device busy [6]");
}

// 0x55 is not a known code and appears in decimal, 85, in the fallback text.
TEST_F(ClientReplies, ExceptionCodeDescriptions) {
  EXPECT_EQ(client.TranslateExceptionCode(2), "Illegal data address");
  EXPECT_EQ(client.TranslateExceptionCode(0x55), "Unknown exception code (85)");
  // The handler changes the text for code 2 alone. For code 1 it leaves `description` untouched,
  // and the standard text must survive.
  client.OnTranslateExceptionCode = [](TModbusClient &, std::uint8_t code,
                                       std::string &description) {
    if (code == 2)
      description = "Registrador inexistente";
  };
  EXPECT_EQ(client.TranslateExceptionCode(2), "Registrador inexistente");
  EXPECT_EQ(client.TranslateExceptionCode(1), "Illegal function");
}

} // namespace
} // namespace modbus::clienttest
