// SPDX-License-Identifier: GPL-3.0-or-later
// The link end to end against z48sim (a libmodbus server on a pseudo-terminal): the live block,
// a key press, the parameter block read and written back, and the simulator vanishing.

#include <gtest/gtest.h>

#include "link_fixture.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace linktest;
using namespace modbus;

// Runs a client and its connection against a simulator process and checks what comes back as
// events. The fixture turns each client callback into an entry of reads or writes and each
// reported exception into a text in errors. Tests queue requests, pump until the lists have the
// expected length, then compare entries by index, so the order of requests matters. The connection
// is already open when a test body starts.
class LinkSimTest : public ::testing::Test {
protected:
  // The simulator is running by the time the body asks for its link path, and the handlers are in
  // place before Open can cause an event.
  LinkSimTest() : sim(Z48SIM_PATH, {}) {
    connection.SetPort(sim.LinkPath());
    connection.SetBaudRate(br9600);
    connection.SetParity(psNone);
    connection.ExceptionHandler = [this](TModbusConnection &, const std::exception_ptr &e) {
      errors.push_back(ExceptionMessage(e));
    };
    client.SetConnection(&connection);
    client.OnHoldingRegistersRead = [this](TModbusClient &, const TTransactionInfo &info,
                                           Word start, Word count, const TRegValues &values) {
      reads.push_back({info, start, count, values});
    };
    client.OnSingleRegisterWrite = [this](TModbusClient &, const TTransactionInfo &info, Word reg,
                                          Word value) {
      // A single write is stored as a block of one register, so both kinds of write can be checked
      // the same way.
      writes.push_back({info, reg, 1, {value}});
    };
    client.OnMultipleRegistersWrite = [this](TModbusClient &, const TTransactionInfo &info,
                                             Word start, Word count, const TRegValues &values) {
      writes.push_back({info, start, count, values});
    };
    connection.Open();
  }

  // Handles the connection's messages in 20 ms slices; false means the condition was still unmet
  // after 10 s.
  bool PumpUntil(const std::function<bool()> &done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      connection.ProcessMessages(20ms);
    }
    return true;
  }

  // Declared first so that it is constructed before the connection that uses its terminal, and
  // destroyed after it.
  testsupport::SimProcess sim;
  TModbusConnection connection;
  TModbusClient client;
  std::vector<ReadEvent> reads, writes;
  std::vector<std::string> errors;
};

TEST_F(LinkSimTest, LiveBlockKeyAndParametersComeBackValid) {
  client.ReadHoldingRegisters(1, 61, 0);
  client.WriteSingleRegister(30008, 5, 0);
  client.ReadHoldingRegisters(401, 47, 0);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 2 && writes.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[0].StartReg, 1);
  EXPECT_EQ(reads[0].RegValues.size(), 61u);
  EXPECT_EQ(writes[0].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(writes[0].StartReg, 30008);
  EXPECT_EQ(writes[0].RegValues, TRegValues{5});
  // Asserted, not just expected: these values are about to be written back to the server.
  ASSERT_EQ(reads[1].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[1].StartReg, 401);
  ASSERT_EQ(reads[1].RegValues.size(), 47u);

  // Write the parameter block back unchanged and read it again: the server kept every value.
  const TRegValues params = reads[1].RegValues;
  client.WriteMultipleRegisters(401, params, 0);
  client.ReadHoldingRegisters(401, 47, 0);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 3 && writes.size() == 2; }));
  EXPECT_EQ(writes[1].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(writes[1].RegCount, 47);
  EXPECT_EQ(reads[2].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[2].RegValues, params);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LinkSimTest, AsciiIsNotAnsweredByAnRTUServer) {
  // The fixture opened the port in RTU mode; the new mode is set while it is closed.
  connection.Close();
  connection.SetTransmissionMode(tmASCII);
  connection.SetReceiveTimeout(200);
  connection.Open();
  client.ReadHoldingRegisters(1, 61, 0);
  // A read that gets no answer still raises the read event, so counting reads also works for
  // failures.
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsNoReply);
}

TEST_F(LinkSimTest, SimulatorKilledGivesNoReplyAndACleanClose) {
  connection.SetReceiveTimeout(300);
  client.ReadHoldingRegisters(1, 61, 0);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
  sim.Stop(); // the pseudo-terminal hangs up
  client.ReadHoldingRegisters(1, 61, 0);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 2; }));
  EXPECT_EQ(reads[1].Info.ReplyStatus, rsNoReply);
  // The values of an unanswered read are 61 zeros, not an empty list: only ReplyStatus tells them
  // from real data.
  EXPECT_EQ(reads[1].RegValues, TRegValues(61, 0));
  connection.Close();
  EXPECT_FALSE(connection.Active());
  EXPECT_TRUE(errors.empty());
}

} // namespace

#endif
