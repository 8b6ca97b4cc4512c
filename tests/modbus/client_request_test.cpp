// SPDX-License-Identifier: GPL-3.0-or-later
// The client's request operations: argument checks in order, the frames they put on the line,
// the transaction numbers, and the binding to a connection.

#include <chrono>

#include "client_fixture.h"

namespace modbus::clienttest {
namespace {

using ClientRequests = ClientFixture;

// The frame reads as server 01, function 03, start 0001, count 003D (61), then the CRC DBD5 sent
// low byte first. The second call returns 1 at once although nothing has answered the first, so
// numbers are given out when a request is accepted, not when it completes.
TEST_F(ClientRequests, ReadOf61RegistersGoesOnTheLineAsThePublishedFrame) {
  EXPECT_EQ(client.ReadHoldingRegisters(1, 61, 0), 0u) << "first number of a new connection";
  EXPECT_EQ(Sent(8), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB}));
  EXPECT_EQ(client.ReadHoldingRegisters(1, 61, 0), 1u);
}

// Plays a whole exchange: two requests are queued, the test answers both in turn as the server,
// and the handler must receive the second one's number, user data and decoded values.
TEST_F(ClientRequests, ReplyOnTheLineReachesTheEventWithItsNumber) {
  int calls = 0;
  TTransactionInfo seen;
  TRegValues values;
  client.OnHoldingRegistersRead = [&](TModbusClient &, const TTransactionInfo &info, Word, Word,
                                      const TRegValues &v) {
    ++calls;
    seen = info;
    values = v;
  };
  // The fixture's 50 ms would let the first request time out while the test is still reading and
  // composing its answer, so the wait is raised before anything is queued.
  connection.SetReceiveTimeout(2000);
  client.WriteSingleRegister(30008, 5, 0); // takes number 0
  const std::uint32_t id = client.ReadHoldingRegisters(1, 2, 77);
  EXPECT_EQ(id, 1u);
  // Takes the write request off the line, so that the next read starts at the first byte of the
  // second request.
  Sent(8);
  // A valid answer to function 06 repeats the request unchanged. With it the first transaction
  // ends, and the queued read goes out next.
  pty.Write(Bytes{0x01, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x08});
  EXPECT_EQ(Sent(8), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x02, 0x95, 0xCB}));
  // The reply carries 4 data bytes, two registers high byte first: 00 0A = 10 and 01 02 = 1 x 256
  // + 2 = 258.
  pty.Write(Bytes{0x01, 0x03, 0x04, 0x00, 0x0A, 0x01, 0x02, 0x5A, 0x60});
  // The handler runs from ProcessMessages, so the test has to keep calling it. The deadline bounds
  // the loop if no reply is ever delivered.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (calls == 0 && std::chrono::steady_clock::now() < deadline)
    connection.ProcessMessages(std::chrono::milliseconds(50));
  // Stops here when the handler did not run, since the values below would then still be untouched
  // defaults.
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen.TransactionID, 1u);
  EXPECT_EQ(seen.UserData, 77);
  EXPECT_EQ(seen.ServerAddress, 1);
  EXPECT_EQ(seen.Attempts, 1u);
  EXPECT_EQ(seen.ReplyStatus, rsValidReply);
  EXPECT_EQ(values, (TRegValues{10, 258}));
}

// Function 06 carries no count: after the register index comes the value itself, here 0005.
TEST_F(ClientRequests, WriteSingleRegisterFrame) {
  client.WriteSingleRegister(30008, 5, 0);
  // 30008 = 7538 hex; CRC of 01 06 75 38 00 05 is 08D2.
  EXPECT_EQ(Sent(8), (Bytes{0x01, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x08}));
}

// The values run from 0100 to 012E hex, so each register differs from its neighbours and a shifted
// or swapped byte shows up.
TEST_F(ClientRequests, WriteOf47ParametersCarriesCountAndByteCount) {
  TRegValues values(47);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<Word>(0x0100 + i);
  client.WriteMultipleRegisters(401, values, 0);
  // 7 header bytes (server, function, start, count, byte count), 47 x 2 = 94 data bytes and 2 CRC
  // bytes make 103.
  const Bytes sent = Sent(7 + 94 + 2);
  ASSERT_EQ(sent.size(), 103u);
  // 401 = 0191 hex, 47 = 2F hex, 94 = 5E hex.
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 7),
            (Bytes{0x01, 0x10, 0x01, 0x91, 0x00, 0x2F, 0x5E}));
  // Data starts right after the header, so register i sits at 7 + 2i. The first is at 7 and 8; the
  // last, i = 46, is at 99 and 100 and holds 0100 + 2E = 012E hex.
  EXPECT_EQ(sent[7], 0x01);
  EXPECT_EQ(sent[8], 0x00);
  EXPECT_EQ(sent[99], 0x01);
  EXPECT_EQ(sent[100], 0x2E);
  // Cuts off the two received CRC bytes and computes them again over the rest, which checks the
  // trailer without a literal for such a long frame.
  EXPECT_EQ(sent, WithCRC(Bytes(sent.begin(), sent.end() - 2)));
}

// One call with the outcome expected of it. The name becomes the suffix of the test's name, so it
// must be unique and made of letters, digits or underscores. An empty error means that the request
// is accepted.
struct ArgumentCase {
  const char *name;
  std::function<std::uint32_t(TModbusClient &)> call;
  const char *error;
};

class ClientArguments : public ClientFixture, public testing::WithParamInterface<ArgumentCase> {};

// A refused request takes no number: the next accepted one still gets 0.
TEST_P(ClientArguments, CheckedBeforeAnythingIsQueued) {
  // ErrorOf gives "" when nothing was raised, so this one comparison serves both the refused and
  // the accepted cases.
  EXPECT_EQ(ErrorOf([&] { GetParam().call(client); }), GetParam().error);
  // Only for refused cases: an accepted call has itself taken number 0, and the write would then
  // return 1.
  if (*GetParam().error) {
    EXPECT_EQ(client.WriteSingleRegister(1, 1, 0), 0u);
  }
}

// Returns n registers of zero. The argument checks look at how many values there are, so their
// content does not matter here.
TRegValues Values(std::size_t n) {
  return TRegValues(n, 0);
}

// The cases stand in pairs on both sides of a limit. A range may end exactly at 65535, so start +
// count may reach 65536: 65436 + 100 = 65536 passes and 65500 + 100 = 65600 does not; for writes,
// 65500 + 36 passes and 65500 + 37 does not. The message quotes the start, not the end that
// overran.
INSTANTIATE_TEST_SUITE_P(
    , ClientArguments,
    testing::Values(
        ArgumentCase{"count0", [](TModbusClient &c) { return c.ReadHoldingRegisters(1, 0, 0); },
                     "Register count must be between 1 and 125"},
        ArgumentCase{"count126", [](TModbusClient &c) { return c.ReadHoldingRegisters(1, 126, 0); },
                     "Register count must be between 1 and 125"},
        ArgumentCase{"count125", [](TModbusClient &c) { return c.ReadHoldingRegisters(1, 125, 0); },
                     ""},
        ArgumentCase{"start65500",
                     [](TModbusClient &c) { return c.ReadHoldingRegisters(65500, 100, 0); },
                     "Starting register index is invalid (65500)"},
        ArgumentCase{"start65436",
                     [](TModbusClient &c) { return c.ReadHoldingRegisters(65436, 100, 0); }, ""},
        // The count is checked before the start, so a bad count wins.
        ArgumentCase{"bothBad",
                     [](TModbusClient &c) { return c.ReadHoldingRegisters(65500, 200, 0); },
                     "Register count must be between 1 and 125"},
        ArgumentCase{"values124",
                     [](TModbusClient &c) { return c.WriteMultipleRegisters(1, Values(124), 0); },
                     "Register count must be between 1 and 123"},
        ArgumentCase{"values0",
                     [](TModbusClient &c) { return c.WriteMultipleRegisters(1, Values(0), 0); },
                     "Register count must be between 1 and 123"},
        ArgumentCase{"values123",
                     [](TModbusClient &c) { return c.WriteMultipleRegisters(1, Values(123), 0); },
                     ""},
        ArgumentCase{
            "writeStart",
            [](TModbusClient &c) { return c.WriteMultipleRegisters(65500, Values(37), 0); },
            "Starting register index is invalid (65500)"},
        ArgumentCase{
            "writeEnd",
            [](TModbusClient &c) { return c.WriteMultipleRegisters(65500, Values(36), 0); }, ""},
        ArgumentCase{"inputs126", [](TModbusClient &c) { return c.ReadInputRegisters(1, 126, 0); },
                     "Register count must be between 1 and 125"},
        ArgumentCase{"inputsEnd",
                     [](TModbusClient &c) { return c.ReadInputRegisters(65535, 2, 0); },
                     "Starting register index is invalid (65535)"},
        ArgumentCase{"coils0", [](TModbusClient &c) { return c.ReadCoils(0, 0, 0); },
                     "Bit count must be between 1 and 2000"},
        ArgumentCase{"coils2000", [](TModbusClient &c) { return c.ReadCoils(0, 2000, 0); }, ""},
        ArgumentCase{"inputBits2001",
                     [](TModbusClient &c) { return c.ReadDiscreteInputs(0, 2001, 0); },
                     "Bit count must be between 1 and 2000"},
        ArgumentCase{"inputBitsEnd",
                     [](TModbusClient &c) { return c.ReadDiscreteInputs(65000, 1000, 0); },
                     "Starting bit index is invalid (65000)"},
        ArgumentCase{
            "coilValues1969",
            [](TModbusClient &c) { return c.WriteMultipleCoils(0, TBitValues(1969, true), 0); },
            "Bit count must be between 1 and 1968"},
        ArgumentCase{"coilValues0",
                     [](TModbusClient &c) { return c.WriteMultipleCoils(0, TBitValues(), 0); },
                     "Bit count must be between 1 and 1968"},
        ArgumentCase{
            "coilValuesEnd",
            [](TModbusClient &c) { return c.WriteMultipleCoils(65535, TBitValues(2, true), 0); },
            "Starting bit index is invalid (65535)"},
        ArgumentCase{"diagnosticUnknown",
                     [](TModbusClient &c) {
                       // The cast is needed to pass a number that the client does not accept as an
                       // action.
                       return c.Diagnostics(static_cast<TDiagnosticAction>(15), 0, 0);
                     },
                     "Diagnostic action was not recognized"},
        ArgumentCase{"fileNone",
                     [](TModbusClient &c) {
                       TModbusFileRecordList none;
                       return c.ReadFileRecord(none, 0);
                     },
                     "File record count must be between 1 and 35"},
        ArgumentCase{"fileGroups36",
                     [](TModbusClient &c) {
                       TModbusFileRecordList list;
                       // 36 groups of one register each: every group is valid by itself, so only
                       // the number of groups can cause the refusal.
                       for (int i = 0; i < 36; ++i)
                         list.Add(1, 0, 1);
                       return c.ReadFileRecord(list, 0);
                     },
                     "File record count must be between 1 and 35"},
        ArgumentCase{"fileEmptyGroup",
                     [](TModbusClient &c) {
                       TModbusFileRecordList list;
                       // Add takes a group of zero registers without complaint; the refusal comes
                       // when the request is made.
                       list.Add(1, 0, 0);
                       return c.WriteFileRecord(list, 0);
                     },
                     "Register count must be between 1 and 122"},
        ArgumentCase{"fileReplyTooLong",
                     [](TModbusClient &c) {
                       TModbusFileRecordList list;
                       // The limit is on the reply here, as a read request carries no data: 2
                       // bytes for the group and 125 x 2 = 250 of data make 252. With 124
                       // registers it is 2 + 248 = 250, which fits.
                       list.Add(1, 0, 125);
                       return c.ReadFileRecord(list, 0);
                     },
                     "File record request is too long (252 bytes, at most 251)"},
        ArgumentCase{"fileReplyFits",
                     [](TModbusClient &c) {
                       TModbusFileRecordList list;
                       list.Add(1, 0, 124);
                       return c.ReadFileRecord(list, 0);
                     },
                     ""},
        ArgumentCase{"fileWriteTooLong",
                     [](TModbusClient &c) {
                       TModbusFileRecordList list;
                       // A written group costs 7 bytes of header and its data: 7 + 123 x 2 = 253.
                       // One register less gives 251, exactly the limit.
                       list.Add(1, 0, 123);
                       return c.WriteFileRecord(list, 0);
                     },
                     "File record request is too long (253 bytes, at most 251)"}),
    [](const testing::TestParamInfo<ArgumentCase> &info) { return info.param.name; });

// The frames of the builders beside the three the panel uses, as a server reads them.
TEST_F(ClientRequests, FramesOfTheOtherFunctions) {
  // Both lists are built before the table because its lambdas capture them by reference and run
  // only in the loop below.
  TModbusFileRecordList read;
  read.Add(1, 2, 3);
  TModbusFileRecordList write;
  write.Add(4, 9, 1).SetValue(0, 0xABCD);
  // Expected bytes worth knowing: a coil is switched on with FF00 and off with 0000. Of the
  // diagnostics, only the query data action sends the caller's word (A537); the other two ignore
  // the 1234 passed in and send their own fixed data. In the file frames the byte after the
  // function counts what follows: 7 for a read group, 7 + 2 = 9 for a write group with one
  // register.
  const struct {
    std::function<void()> call;
    Bytes frame; // without the CRC
  } cases[] = {
      {[&] { client.ReadCoils(0x13, 0x25, 0); }, {0x01, 0x01, 0x00, 0x13, 0x00, 0x25}},
      {[&] { client.ReadDiscreteInputs(0xC4, 0x16, 0); }, {0x01, 0x02, 0x00, 0xC4, 0x00, 0x16}},
      {[&] { client.ReadInputRegisters(8, 1, 0); }, {0x01, 0x04, 0x00, 0x08, 0x00, 0x01}},
      {[&] { client.WriteSingleCoil(0xAC, true, 0); }, {0x01, 0x05, 0x00, 0xAC, 0xFF, 0x00}},
      {[&] { client.WriteSingleCoil(0xAC, false, 0); }, {0x01, 0x05, 0x00, 0xAC, 0x00, 0x00}},
      // Ten bits 1 0 1 1 0 0 1 1 / 1 0: CD 01, least significant bit first.
      {[&] {
         client.WriteMultipleCoils(
             0x13, {true, false, true, true, false, false, true, true, true, false}, 0);
       },
       {0x01, 0x0F, 0x00, 0x13, 0x00, 0x0A, 0x02, 0xCD, 0x01}},
      {[&] { client.ReadExceptionStatus(0); }, {0x01, 0x07}},
      {[&] { client.Diagnostics(daReturnQueryData, 0xA537, 0); },
       {0x01, 0x08, 0x00, 0x00, 0xA5, 0x37}},
      {[&] { client.Diagnostics(daRestartCommunicationsClearLog, 0x1234, 0); },
       {0x01, 0x08, 0x00, 0x01, 0xFF, 0x00}},
      {[&] { client.Diagnostics(daReturnBusMessageCount, 0x1234, 0); },
       {0x01, 0x08, 0x00, 0x0B, 0x00, 0x00}},
      {[&] { client.ReportServerIdentification(0); }, {0x01, 0x11}},
      {[&] { client.ReadFileRecord(read, 0); },
       {0x01, 0x14, 0x07, 0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03}},
      {[&] { client.WriteFileRecord(write, 0); },
       {0x01, 0x15, 0x09, 0x06, 0x00, 0x04, 0x00, 0x09, 0x00, 0x01, 0xAB, 0xCD}},
      {[&] { client.MaskWriteSingleRegister(4, 0xF2, 0x25, 0); },
       {0x01, 0x16, 0x00, 0x04, 0x00, 0xF2, 0x00, 0x25}},
  };
  // Nobody answers, so each request has to time out before the next goes out; the fixture's short
  // timeout keeps this quick. It also relies on an unanswered request being sent once, since a
  // repeated frame would be read in place of the next one.
  for (const auto &c : cases) {
    c.call();
    const Bytes expected = WithCRC(c.frame);
    // int{} makes the function code print as a number; a bare uint8_t would be streamed as a
    // character.
    EXPECT_EQ(Sent(expected.size()), expected) << "function " << int{c.frame[1]};
  }
}

// 1 is the default and 247 the highest address accepted. 0 and 248 lie just outside the range and
// raise an error instead of being clamped.
TEST_F(ClientRequests, ServerAddressRange) {
  EXPECT_EQ(client.ServerAddress(), 1);
  EXPECT_EQ(ErrorOf([&] { client.SetServerAddress(0); }), "Value must be between 1 and 247");
  EXPECT_EQ(ErrorOf([&] { client.SetServerAddress(248); }), "Value must be between 1 and 247");
  EXPECT_EQ(ErrorOf([&] { client.SetServerAddress(1); }), "");
  EXPECT_EQ(client.ServerAddress(), 1);
  client.SetServerAddress(247);
  EXPECT_EQ(client.ServerAddress(), 247);
}

// 17 is 11 hex, the first byte of the frame. The address is a property of the client, not an
// argument of the request.
TEST_F(ClientRequests, RequestsGoToTheServerAddress) {
  client.SetServerAddress(17);
  client.ReadHoldingRegisters(0x6B, 3, 0);
  // The serial line guide's example: 11 03 00 6B 00 03 76 87.
  EXPECT_EQ(Sent(8), (Bytes{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87}));
}

// Builds its own connection instead of using the fixture, which opens in RTU mode during SetUp;
// the transmission mode cannot be changed while the connection is open.
TEST(ClientRequestsASCII, ReadRequestOnTheLine) {
  testsupport::PtyPair pty;
  TModbusConnection connection;
  connection.SetPort(pty.SlavePath());
  connection.SetTransmissionMode(tmASCII);
  connection.SetReceiveTimeout(50);
  connection.Open();
  ASSERT_TRUE(connection.Active()) << connection.LastOpenError();
  TModbusClient client;
  client.SetConnection(&connection);
  client.ReadHoldingRegisters(1, 61, 0);
  // Each byte travels as two hex characters: a colon, 6 message bytes and the LRC BE as 14
  // characters, then CR LF, 17 in all.
  const std::string text = ":01030001003DBE\r\n";
  EXPECT_EQ(pty.Read(text.size(), std::chrono::milliseconds(2000)),
            Bytes(text.begin(), text.end()));
}

// Covers three ways to have no active connection: a closed one, a reply handed to a client whose
// connection is closed, and a client that was never bound. The message is the same for all of
// them.
TEST_F(ClientRequests, InactiveConnectionRefusesEverything) {
  connection.Close();
  const std::string none = "There is no active connection";
  EXPECT_EQ(ErrorOf([&] { client.ReadHoldingRegisters(1, 61, 0); }), none);
  EXPECT_EQ(ErrorOf([&] { client.WriteSingleRegister(30008, 5, 0); }), none);
  EXPECT_EQ(ErrorOf([&] { client.WriteMultipleRegisters(401, Values(47), 0); }), none);
  // The connection check comes before the argument checks.
  EXPECT_EQ(ErrorOf([&] { client.ReadHoldingRegisters(1, 0, 0); }), none);
  // An empty transaction is enough, because ProcessReply checks the connection before it looks at
  // the frames.
  TModbusTransaction t(tmRTU);
  EXPECT_EQ(ErrorOf([&] { client.ProcessReply(t); }), none);

  TModbusClient unbound;
  EXPECT_EQ(ErrorOf([&] { unbound.ReadHoldingRegisters(1, 61, 0); }), none);
}

// The port stays open throughout; the designing flag alone makes the client refuse. Once it is
// cleared, requests work again without reopening, and the first gets number 0, so the refused one
// used none up.
TEST_F(ClientRequests, LoadingOrDesigningCountsAsInactive) {
  connection.SetDesigning(true);
  EXPECT_EQ(ErrorOf([&] { client.ReadHoldingRegisters(1, 61, 0); }),
            "There is no active connection");
  connection.SetDesigning(false);
  EXPECT_EQ(client.ReadHoldingRegisters(1, 61, 0), 0u);
}

// Both sides hold a pointer to the other, so whichever is destroyed first has to clear the link on
// the survivor. The test follows the link through rebinding and through both orders of
// destruction.
TEST(ClientBinding, RegistersOnceAndForgetsADestroyedConnection) {
  TModbusClient client;
  // Held by a unique_ptr so that it can be destroyed in the middle of the test while the client
  // lives on.
  auto first = std::make_unique<TModbusConnection>();
  TModbusConnection second;
  client.SetConnection(first.get());
  client.SetConnection(first.get());
  EXPECT_EQ(first->Clients(), std::vector<TBoundClient *>{&client});
  // Binding to another connection removes the client from the old one's list first; it is never in
  // both.
  client.SetConnection(&second);
  EXPECT_TRUE(first->Clients().empty());
  EXPECT_EQ(second.Clients(), std::vector<TBoundClient *>{&client});
  client.SetConnection(first.get());
  first.reset();
  EXPECT_EQ(client.Connection(), nullptr);
  EXPECT_TRUE(second.Clients().empty());
  {
    // The inner scope ends the client's life before the connection's, the reverse of the case
    // above.
    TModbusClient passing;
    passing.SetConnection(&second);
  }
  EXPECT_TRUE(second.Clients().empty()) << "a destroyed client unregisters";
}

} // namespace
} // namespace modbus::clienttest
