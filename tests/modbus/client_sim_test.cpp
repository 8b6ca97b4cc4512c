// SPDX-License-Identifier: GPL-3.0-or-later
// Every request the client builds, answered by z48sim: libmodbus's server for 1, 2, 4, 5, 15, 17
// and 22, the simulator's own responders for 7, 8, 20 and 21. One simulator serves the suite.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "modbus/modbus_error.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace modbus;
using namespace std::chrono_literals;

// Each test gets its own connection and client, while the simulator is shared. The event handlers
// set here end in Got, which stores the outcome; Ask queues a request and runs the connection
// until Got has been called. A test takes the values from Ask and then looks at status and
// exception.
class ClientSimTest : public testing::Test {
protected:
  // The process is started once for the suite, so what one test writes to the simulator is still
  // there for the next.
  static void SetUpTestSuite() { sim = new testsupport::SimProcess(Z48SIM_PATH, {}); }
  static void TearDownTestSuite() {
    delete sim;
    sim = nullptr;
  }

  void SetUp() override {
    connection.SetPort(sim->LinkPath());
    connection.SetBaudRate(br9600);
    connection.SetParity(psNone);
    connection.SetReceiveTimeout(1000);
    client.SetConnection(&connection);
    auto words = [this](TModbusClient &, const TTransactionInfo &i, Word, Word,
                        const TRegValues &v) { Got(i, v); };
    // Bits are widened to words of 0 or 1, so the tests compare one type whatever the function.
    auto bits = [this](TModbusClient &, const TTransactionInfo &i, Word, Word,
                       const TBitValues &v) { Got(i, TRegValues(v.begin(), v.end())); };
    client.OnHoldingRegistersRead = words;
    client.OnInputRegistersRead = words;
    client.OnMultipleRegistersWrite = words;
    client.OnCoilsRead = bits;
    client.OnDiscreteInputsRead = bits;
    client.OnMultipleCoilsWrite = bits;
    client.OnSingleCoilWrite = [this](TModbusClient &, const TTransactionInfo &i, Word, bool v) {
      Got(i, {v});
    };
    client.OnSingleRegisterMaskWrite = [this](TModbusClient &, const TTransactionInfo &i, Word,
                                              Word, Word) { Got(i, {}); };
    client.OnExceptionStatusRead = [this](TModbusClient &, const TTransactionInfo &i,
                                          const TExceptionStatusValues &v) {
      Got(i, TRegValues(v.begin(), v.end()));
    };
    client.OnDiagnostics = [this](TModbusClient &, const TTransactionInfo &i, TDiagnosticAction,
                                  Word result) { Got(i, {result}); };
    client.OnServerIdentificationReport = [this](TModbusClient &, const TTransactionInfo &i,
                                                 std::int32_t, const TServerIdentificationData &d) {
      Got(i, TRegValues(d.begin(), d.end()));
    };
    // Joins the registers of the groups in list order; a read of 3 and 1 registers gives 4 values.
    auto files = [this](TModbusClient &, const TTransactionInfo &i, TModbusFileRecordList &l) {
      TRegValues all;
      for (std::int32_t k = 0; k < l.Count(); ++k)
        all.insert(all.end(), l.Items(k).Values().begin(), l.Items(k).Values().end());
      Got(i, all);
    };
    client.OnFileRecordRead = files;
    client.OnFileRecordWrite = files;
    // Comes last because the port cannot be changed on an open connection. A failed open throws,
    // which fails the test.
    connection.Open();
  }

  void Got(const TTransactionInfo &info, TRegValues values) {
    done = true;
    status = info.ReplyStatus;
    exception = info.ExceptionCode;
    result = std::move(values);
  }

  // Queues one request and serves messages until its event; returns the values.
  TRegValues Ask(const std::function<void()> &request) {
    // Must be cleared before the request, or the event of the request before would end the loop at
    // once. status is not cleared and keeps its old value if no event comes.
    done = false;
    result.clear();
    request();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done && std::chrono::steady_clock::now() < deadline)
      connection.ProcessMessages(20ms);
    // EXPECT, as ASSERT cannot be used in a function that returns a value; after a timeout the
    // caller gets an empty list.
    EXPECT_TRUE(done) << "no event";
    return result;
  }

  // The status word of the live block (register 60), as the panel reads it.
  Word StatusWord() {
    const TRegValues v = Ask([&] { client.ReadHoldingRegisters(60, 1, 0); });
    return v.empty() ? 0 : v[0];
  }

  static testsupport::SimProcess *sim;
  TModbusConnection connection;
  TModbusClient client;
  bool done = false;
  TReplyStatus status = rsNoReply;
  std::uint8_t exception = 0;
  TRegValues result;
};

testsupport::SimProcess *ClientSimTest::sim = nullptr;

TEST_F(ClientSimTest, StatusBitsAsCoilsDiscreteInputsAndExceptionStatus) {
  const Word word = StatusWord();
  TRegValues expected;
  // Bit i of the word is expected at address i: a word of 0005 hex gives 1, 0, 1 and thirteen
  // zeros.
  for (int i = 0; i < 16; ++i)
    expected.push_back((word >> i) & 1u);
  EXPECT_EQ(Ask([&] { client.ReadCoils(0, 16, 0); }), expected);
  EXPECT_EQ(status, rsValidReply);
  EXPECT_EQ(Ask([&] { client.ReadDiscreteInputs(0, 16, 0); }), expected);
  EXPECT_EQ(status, rsValidReply);
  // Exception status is a single byte, so it covers the low eight bits.
  EXPECT_EQ(Ask([&] { client.ReadExceptionStatus(0); }),
            TRegValues(expected.begin(), expected.begin() + 8));
  EXPECT_EQ(status, rsValidReply);
  // Addresses 0 to 15 are the 16 status bits, so 16 is the first one outside; exception 2 is
  // Modbus's illegal data address.
  Ask([&] { client.ReadDiscreteInputs(16, 1, 0); });
  EXPECT_EQ(status, rsExceptionReply) << "discrete inputs stop at the status bits";
  EXPECT_EQ(exception, 2);
}

TEST_F(ClientSimTest, InputRegistersMirrorTheLiveBlock) {
  // Identity registers 1-3 do not move with the noise of the measurements.
  const TRegValues holding = Ask([&] { client.ReadHoldingRegisters(1, 3, 0); });
  EXPECT_EQ(Ask([&] { client.ReadInputRegisters(1, 3, 0); }), holding);
  EXPECT_EQ(status, rsValidReply);
  // Checks the size alone, since measured values may move between two reads.
  EXPECT_EQ(Ask([&] { client.ReadInputRegisters(1, 61, 0); }).size(), 61u);
  // Asks for registers 61 and 62: the block ends at 61, so the whole request is refused.
  Ask([&] { client.ReadInputRegisters(61, 2, 0); });
  EXPECT_EQ(status, rsExceptionReply);
}

TEST_F(ClientSimTest, SpareCoilsKeepWhatIsWrittenAndStatusCoilsRefuseWrites) {
  Ask([&] { client.WriteSingleCoil(16, true, 0); });
  EXPECT_EQ(status, rsValidReply);
  // Nine bits need a second data byte in the frame. They land on coils 17 to 25, behind coil 16
  // set above.
  const TBitValues pattern = {false, true, true, false, true, false, false, true, true};
  Ask([&] { client.WriteMultipleCoils(17, pattern, 0); });
  EXPECT_EQ(status, rsValidReply);
  TRegValues expected = {1};
  expected.insert(expected.end(), pattern.begin(), pattern.end());
  EXPECT_EQ(Ask([&] { client.ReadCoils(16, 10, 0); }), expected);
  Ask([&] { client.WriteSingleCoil(0, true, 0); });
  EXPECT_EQ(status, rsExceptionReply) << "the status bits are measured";
  EXPECT_EQ(exception, 2);
}

TEST_F(ClientSimTest, MaskWriteAndFileRecordsReachTheParameters) {
  const TRegValues before = Ask([&] { client.ReadHoldingRegisters(401, 3, 0); });
  // Nothing has been written yet, so stopping here leaves no change behind. The later checks are
  // EXPECTs, so a failure there still lets the restore at the end run.
  ASSERT_EQ(before.size(), 3u);
  // (value AND and) OR (or AND NOT and): keep the high byte, set the low byte to 5A.
  Ask([&] { client.MaskWriteSingleRegister(401, 0xFF00, 0x005A, 0); });
  EXPECT_EQ(status, rsValidReply);
  // A register of 1234 hex would become 1200 | 5A = 125A.
  const Word masked = static_cast<Word>((before[0] & 0xFF00) | 0x005A);
  EXPECT_EQ(Ask([&] { client.ReadHoldingRegisters(401, 1, 0); }), TRegValues{masked});

  TModbusFileRecordList read;
  // Record n of file 1 is register 401 + n, so record 0 gives 401 to 403 and record 46 gives 447.
  read.Add(1, 0, 3);
  read.Add(1, 46, 1);
  const TRegValues last = Ask([&] { client.ReadHoldingRegisters(447, 1, 0); });
  EXPECT_EQ(Ask([&] { client.ReadFileRecord(read, 0); }),
            (TRegValues{masked, before[1], before[2], last[0]}));
  EXPECT_EQ(status, rsValidReply);

  TModbusFileRecordList write;
  TModbusFileRecord &record = write.Add(1, 1, 2);
  // Flipping the lowest bit gives a value that differs from the one there, so a write that had no
  // effect is noticed.
  record.SetValue(0, before[1] ^ 1u);
  record.SetValue(1, before[2]);
  Ask([&] { client.WriteFileRecord(write, 0); });
  EXPECT_EQ(status, rsValidReply);
  EXPECT_EQ(Ask([&] { client.ReadHoldingRegisters(402, 1, 0); }),
            TRegValues{static_cast<Word>(before[1] ^ 1u)});

  TModbusFileRecordList outside;
  outside.Add(2, 0, 1);
  Ask([&] { client.ReadFileRecord(outside, 0); });
  EXPECT_EQ(status, rsExceptionReply) << "only file 1 exists";

  // Put the parameters back for the other tests.
  Ask([&] { client.WriteMultipleRegisters(401, before, 0); });
  EXPECT_EQ(status, rsValidReply);
}

TEST_F(ClientSimTest, DiagnosticsAndIdentification) {
  EXPECT_EQ(Ask([&] { client.Diagnostics(daReturnQueryData, 0x1234, 0); }), TRegValues{0});
  EXPECT_EQ(status, rsValidReply) << "the echo matched";
  // The counter may hold messages of earlier tests, as the simulator is shared. After the
  // clearing, the read in StatusWord makes 1 and the count request itself makes 2.
  Ask([&] { client.Diagnostics(daClearCounters, 0, 0); });
  EXPECT_EQ(status, rsValidReply);
  StatusWord();
  const TRegValues count = Ask([&] { client.Diagnostics(daReturnBusMessageCount, 0, 0); });
  EXPECT_EQ(status, rsValidReply);
  EXPECT_EQ(count, TRegValues{2}) << "the read and this request since the clearing";
  Ask([&] { client.Diagnostics(daRestartCommunicationsClearLog, 0, 0); });
  EXPECT_EQ(status, rsValidReply);

  const TRegValues id = Ask([&] { client.ReportServerIdentification(0); });
  EXPECT_EQ(status, rsValidReply);
  ASSERT_GE(id.size(), 3u);
  EXPECT_EQ(id[1], 0xFF) << "run indicator on";
}

} // namespace

#endif
