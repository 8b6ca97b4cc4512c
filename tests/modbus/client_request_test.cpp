// SPDX-License-Identifier: GPL-3.0-or-later
// The client's request operations: argument checks in order, the frames they put on the line,
// the transaction numbers, and the binding to a connection.

#include <chrono>

#include "client_fixture.h"

namespace modbus::clienttest {
namespace {

using ClientRequests = ClientFixture;

TEST_F(ClientRequests, ReadOf61RegistersGoesOnTheLineAsThePublishedFrame) {
  EXPECT_EQ(client.ReadHoldingRegisters(1, 61, 0), 0u) << "first number of a new connection";
  EXPECT_EQ(Sent(8), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB}));
  EXPECT_EQ(client.ReadHoldingRegisters(1, 61, 0), 1u);
}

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
  connection.SetReceiveTimeout(2000);
  client.WriteSingleRegister(30008, 5, 0); // takes number 0
  const std::uint32_t id = client.ReadHoldingRegisters(1, 2, 77);
  EXPECT_EQ(id, 1u);
  Sent(8);
  pty.Write(Bytes{0x01, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x08});
  EXPECT_EQ(Sent(8), (Bytes{0x01, 0x03, 0x00, 0x01, 0x00, 0x02, 0x95, 0xCB}));
  pty.Write(Bytes{0x01, 0x03, 0x04, 0x00, 0x0A, 0x01, 0x02, 0x5A, 0x60});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (calls == 0 && std::chrono::steady_clock::now() < deadline)
    connection.ProcessMessages(std::chrono::milliseconds(50));
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen.TransactionID, 1u);
  EXPECT_EQ(seen.UserData, 77);
  EXPECT_EQ(seen.ServerAddress, 1);
  EXPECT_EQ(seen.Attempts, 1u);
  EXPECT_EQ(seen.ReplyStatus, rsValidReply);
  EXPECT_EQ(values, (TRegValues{10, 258}));
}

TEST_F(ClientRequests, WriteSingleRegisterFrame) {
  client.WriteSingleRegister(30008, 5, 0);
  // 30008 = 7538 hex; CRC of 01 06 75 38 00 05 is 08D2.
  EXPECT_EQ(Sent(8), (Bytes{0x01, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x08}));
}

TEST_F(ClientRequests, WriteOf47ParametersCarriesCountAndByteCount) {
  TRegValues values(47);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<Word>(0x0100 + i);
  client.WriteMultipleRegisters(401, values, 0);
  const Bytes sent = Sent(7 + 94 + 2);
  ASSERT_EQ(sent.size(), 103u);
  // 401 = 0191 hex, 47 = 2F hex, 94 = 5E hex.
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 7),
            (Bytes{0x01, 0x10, 0x01, 0x91, 0x00, 0x2F, 0x5E}));
  EXPECT_EQ(sent[7], 0x01);
  EXPECT_EQ(sent[8], 0x00);
  EXPECT_EQ(sent[99], 0x01);
  EXPECT_EQ(sent[100], 0x2E);
  EXPECT_EQ(sent, WithCRC(Bytes(sent.begin(), sent.end() - 2)));
}

struct ArgumentCase {
  const char *name;
  std::function<std::uint32_t(TModbusClient &)> call;
  const char *error;
};

class ClientArguments : public ClientFixture, public testing::WithParamInterface<ArgumentCase> {};

// A refused request takes no number: the next accepted one still gets 0.
TEST_P(ClientArguments, CheckedBeforeAnythingIsQueued) {
  EXPECT_EQ(ErrorOf([&] { GetParam().call(client); }), GetParam().error);
  if (*GetParam().error) {
    EXPECT_EQ(client.WriteSingleRegister(1, 1, 0), 0u);
  }
}

TRegValues Values(std::size_t n) {
  return TRegValues(n, 0);
}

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
            [](TModbusClient &c) { return c.WriteMultipleRegisters(65500, Values(36), 0); }, ""}),
    [](const testing::TestParamInfo<ArgumentCase> &info) { return info.param.name; });

TEST_F(ClientRequests, ServerAddressRange) {
  EXPECT_EQ(client.ServerAddress(), 1);
  EXPECT_EQ(ErrorOf([&] { client.SetServerAddress(0); }), "Value must be between 1 and 247");
  EXPECT_EQ(ErrorOf([&] { client.SetServerAddress(248); }), "Value must be between 1 and 247");
  EXPECT_EQ(ErrorOf([&] { client.SetServerAddress(1); }), "");
  EXPECT_EQ(client.ServerAddress(), 1);
  client.SetServerAddress(247);
  EXPECT_EQ(client.ServerAddress(), 247);
}

TEST_F(ClientRequests, RequestsGoToTheServerAddress) {
  client.SetServerAddress(17);
  client.ReadHoldingRegisters(0x6B, 3, 0);
  // The serial line guide's example: 11 03 00 6B 00 03 76 87.
  EXPECT_EQ(Sent(8), (Bytes{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87}));
}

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
  const std::string text = ":01030001003DBE\r\n";
  EXPECT_EQ(pty.Read(text.size(), std::chrono::milliseconds(2000)),
            Bytes(text.begin(), text.end()));
}

TEST_F(ClientRequests, InactiveConnectionRefusesEverything) {
  connection.Close();
  const std::string none = "There is no active connection";
  EXPECT_EQ(ErrorOf([&] { client.ReadHoldingRegisters(1, 61, 0); }), none);
  EXPECT_EQ(ErrorOf([&] { client.WriteSingleRegister(30008, 5, 0); }), none);
  EXPECT_EQ(ErrorOf([&] { client.WriteMultipleRegisters(401, Values(47), 0); }), none);
  // The connection check comes before the argument checks.
  EXPECT_EQ(ErrorOf([&] { client.ReadHoldingRegisters(1, 0, 0); }), none);
  TModbusTransaction t(tmRTU);
  EXPECT_EQ(ErrorOf([&] { client.ProcessReply(t); }), none);

  TModbusClient unbound;
  EXPECT_EQ(ErrorOf([&] { unbound.ReadHoldingRegisters(1, 61, 0); }), none);
}

TEST_F(ClientRequests, LoadingOrDesigningCountsAsInactive) {
  connection.SetDesigning(true);
  EXPECT_EQ(ErrorOf([&] { client.ReadHoldingRegisters(1, 61, 0); }),
            "There is no active connection");
  connection.SetDesigning(false);
  EXPECT_EQ(client.ReadHoldingRegisters(1, 61, 0), 0u);
}

TEST(ClientBinding, RegistersOnceAndForgetsADestroyedConnection) {
  TModbusClient client;
  auto first = std::make_unique<TModbusConnection>();
  TModbusConnection second;
  client.SetConnection(first.get());
  client.SetConnection(first.get());
  EXPECT_EQ(first->Clients(), std::vector<TModbusClient *>{&client});
  client.SetConnection(&second);
  EXPECT_TRUE(first->Clients().empty());
  EXPECT_EQ(second.Clients(), std::vector<TModbusClient *>{&client});
  client.SetConnection(first.get());
  first.reset();
  EXPECT_EQ(client.Connection(), nullptr);
  EXPECT_TRUE(second.Clients().empty());
  {
    TModbusClient passing;
    passing.SetConnection(&second);
  }
  EXPECT_TRUE(second.Clients().empty()) << "a destroyed client unregisters";
}

} // namespace
} // namespace modbus::clienttest
