// SPDX-License-Identifier: GPL-3.0-or-later
// The transaction thread against a scripted device on a pseudo-terminal: retries, passing over
// foreign frames, exception replies, echo removal, time-outs, ASCII reception, silence splitting
// an RTU frame, and closing while a request waits.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "link_fixture.h"

namespace {

using namespace linktest;
using namespace modbus;

// A request built for RTU at its full 256 bytes, queued by faulty code on an ASCII connection:
// its wire form does not fit the thread's buffer, so encoding raises in the thread.
void QueueOversizedRequest(TModbusConnection &connection) {
  auto t = std::make_unique<TModbusTransaction>(tmRTU);
  for (int i = 0; i < MaxFrameSize(tmRTU); ++i)
    t->Request.WriteByte(1);
  t->Info.ServerAddress = 1;
  connection.QueueTransaction(std::move(t));
}
const std::string kOversizedRequestError = "Failed to encode frame";

TEST_F(LinkFixture, BadCRCTwiceThenGoodReplyTakesThreeAttempts) {
  connection.SetMaxRetries(3);
  connection.Open();
  EXPECT_EQ(client.ReadHoldingRegisters(1, 2, 0), 0u);
  Bytes bad = ReadReply(1, {0x1234, 0x5678});
  bad.back() ^= 0xFF;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ASSERT_EQ(Request(8), kRead1x2) << attempt;
    pty.Write(bad);
  }
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(1, {0x1234, 0x5678}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.Attempts, 3u);
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{0x1234, 0x5678}));
  EXPECT_EQ(sent, (std::vector<TFrameData>(3, kRead1x2)));
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], bad);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LinkFixture, ForeignServerIsPassedOverWithinTheAttempt) {
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(2, {7, 7}));
  std::this_thread::sleep_for(80ms); // a frame of its own
  pty.Write(ReadReply(1, {10, 11}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.Attempts, 1u);
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{10, 11}));
  EXPECT_EQ(received, (std::vector<TFrameData>{ReadReply(2, {7, 7}), ReadReply(1, {10, 11})}));
}

TEST_F(LinkFixture, OnlyAForeignServerAnsweringEndsAsNoReply) {
  connection.SetReceiveTimeout(300);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(2, {7, 7}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  // Passed over, then nothing more within the receive time: the last frame judged is the empty one.
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsNoReply);
  EXPECT_EQ(received, (std::vector<TFrameData>{ReadReply(2, {7, 7}), TFrameData{}}));
}

TEST_F(LinkFixture, ExceptionReplyEndsAtOnce) {
  connection.SetMaxRetries(3);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(WithCRC({0x01, 0x83, 0x02}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.Attempts, 1u);
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsExceptionReply);
  EXPECT_EQ(reads[0].Info.ServerException, 2);
  EXPECT_EQ(reads[0].Info.ExceptionCode, 2);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{0, 0}));
  EXPECT_EQ(sent.size(), 1u);
}

struct EchoCase {
  const char *name;
  bool gap; // echo and reply as two frames
};

class EchoTest : public LinkFixture, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(EchoTest, EchoIsRemoved) {
  connection.SetEchoQueryBeforeReply(true);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  const Bytes reply = ReadReply(1, {0xBEEF, 0x0042});
  if (GetParam().gap) {
    pty.Write(kRead1x2);
    std::this_thread::sleep_for(80ms);
    pty.Write(reply);
  } else {
    Bytes both = kRead1x2;
    both.insert(both.end(), reply.begin(), reply.end());
    pty.Write(both);
  }
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[0].Info.Attempts, 1u);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{0xBEEF, 0x0042}));
  EXPECT_EQ(received.size(), GetParam().gap ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Echo, EchoTest,
                         ::testing::Values(EchoCase{"WithReply", false}, EchoCase{"Alone", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkFixture, TimeOutGivesAnEmptyFrameAndZeros) {
  connection.SetReceiveTimeout(200);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsNoReply);
  EXPECT_EQ(reads[0].Info.Attempts, 1u);
  EXPECT_EQ(reads[0].RegCount, 2);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{0, 0}));
  EXPECT_EQ(received, std::vector<TFrameData>{TFrameData{}});
}

TEST_F(LinkFixture, GapInsideAnRTUReplySplitsIt) {
  connection.Open(); // 9600 8N1: SilentTime 20 ms
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  const Bytes reply = ReadReply(1, {1, 2});
  pty.Write(Bytes(reply.begin(), reply.begin() + 4));
  std::this_thread::sleep_for(60ms);
  pty.Write(Bytes(reply.begin() + 4, reply.end()));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsNoReply);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{0, 0}));
  ASSERT_GE(received.size(), 1u);
  EXPECT_EQ(received[0], Bytes(reply.begin(), reply.begin() + 4));
}

// An ASCII reply ends at its CR LF, whether the owner ends replies by silence (the panel) or
// by their length (a line of its own, z48mb's default): stray bytes before the colon are
// passed over and a second colon starts the frame afresh in both. (Sized as RTU, the colon
// would have been taken for an address and these replies for no reply.)
struct AsciiReplyCase {
  const char *what;
  bool endsByLength;
  std::vector<std::string> chunks; // written one after the other, 5 ms apart; an R is the reply
};

class AsciiReplyTest : public LinkFixture, public ::testing::WithParamInterface<AsciiReplyCase> {};

TEST_P(AsciiReplyTest, EndsAtItsCrLf) {
  const AsciiReplyCase &c = GetParam();
  connection.SetTransmissionMode(tmASCII);
  connection.SetReplyEndsByLength(c.endsByLength);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  const std::string request = AsciiFrame({0x01, 0x03, 0x00, 0x01, 0x00, 0x02});
  ASSERT_EQ(request, ":010300010002F9\r\n"); // LRC: -(1+3+1+2) = F9
  const Bytes got = Request(request.size());
  ASSERT_EQ(std::string(got.begin(), got.end()), request);
  const std::string reply = AsciiFrame({0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B});
  for (std::string chunk : c.chunks) {
    if (const auto at = chunk.find('R'); at != std::string::npos)
      chunk.replace(at, 1, reply);
    pty.Write(chunk);
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply) << c.what;
  EXPECT_EQ(reads[0].Info.Attempts, 1u) << c.what;
  EXPECT_EQ(reads[0].RegValues, (TRegValues{10, 11})) << c.what;
  ASSERT_EQ(received.size(), 1u) << c.what;
  EXPECT_EQ(std::string(received[0].begin(), received[0].end()), reply) << c.what;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::string(sent[0].begin(), sent[0].end()), request);
}

std::vector<AsciiReplyCase> AsciiReplyCases() {
  const std::vector<AsciiReplyCase> scripts = {
      {"stray bytes and a restarting colon in one write", false, {"\x05noise:0103R"}},
      {"stray bytes alone first", false, {"\x05\x01\x03noise", "R"}},
      {"a colon that restarts the frame, then the reply", false, {":0103", "R"}},
      {"the reply cut in two", false, {":01030400", "0A000BE3\r\n"}},
      {"the reply alone", false, {"R"}},
  };
  std::vector<AsciiReplyCase> cases;
  for (const bool byLength : {false, true})
    for (AsciiReplyCase c : scripts) {
      c.endsByLength = byLength;
      cases.push_back(c);
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Scripts, AsciiReplyTest, ::testing::ValuesIn(AsciiReplyCases()),
                         [](const ::testing::TestParamInfo<AsciiReplyCase> &info) {
                           return std::string(info.param.endsByLength ? "ByLength" : "BySilence") +
                                  std::to_string(info.index % 5);
                         });

// Garbled ASCII text from the line (noise that leaves only the colon and CR LF, an odd number
// of hex digits) is a reply that did not arrive: retried like silence, then the event.
class GarbledAsciiTest : public LinkFixture, public ::testing::WithParamInterface<const char *> {};

TEST_P(GarbledAsciiTest, CountsAsNoReplyAndIsRetried) {
  connection.SetTransmissionMode(tmASCII);
  connection.SetMaxRetries(3);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    ASSERT_EQ(Request(17).size(), 17u) << "attempt " << attempt;
    pty.Write(std::string(GetParam()));
  }
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsNoReply);
  EXPECT_EQ(reads[0].Info.Attempts, 3u);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{0, 0}));
  EXPECT_TRUE(errors.empty());
  // The thread goes on with the next request.
  client.ReadHoldingRegisters(1, 2, 0);
  Request(17);
  pty.Write(AsciiFrame({0x01, 0x03, 0x04, 0x00, 0x01, 0x00, 0x02}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 2; }));
  EXPECT_EQ(reads[1].Info.ReplyStatus, rsValidReply);
}

INSTANTIATE_TEST_SUITE_P(Garbled, GarbledAsciiTest,
                         ::testing::Values(":\r\n", ":A\r\n", ":0103040\r\n", ":01030400\r\n"));

// Code that queues a request too big for the line is a caller's fault: the thread
// reports it through the exception handler and frees the transaction without an event.
TEST_F(LinkFixture, OversizedRequestFromCodeIsShownAndTheThreadGoesOn) {
  connection.SetTransmissionMode(tmASCII);
  connection.Open();
  QueueOversizedRequest(connection);
  ASSERT_TRUE(PumpUntil([&] { return errors.size() == 1; }));
  EXPECT_EQ(errors[0], kOversizedRequestError);
  EXPECT_TRUE(reads.empty()); // freed without an event
  client.ReadHoldingRegisters(1, 2, 0);
  Request(17);
  pty.Write(AsciiFrame({0x01, 0x03, 0x04, 0x00, 0x01, 0x00, 0x02}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
}

TEST_F(LinkFixture, CloseWhileWaitingFinishesTheAttemptsAndDropsTheQueue) {
  connection.SetMaxRetries(2);
  connection.SetReceiveTimeout(300);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  client.ReadHoldingRegisters(1, 2, 0); // still queued at the close
  ASSERT_EQ(Request(8), kRead1x2);
  connection.Close(); // returns after the second attempt of the first request
  EXPECT_EQ(pty.Read(8, 100ms), kRead1x2);
  EXPECT_TRUE(pty.Read(1, 100ms).empty());
  Settle(0ms);
  // Delivered after the close: the connection is inactive, so no event for either.
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(LinkFixture, CloseWhileAnErrorIsShownDoesNotDeadlock) {
  connection.SetTransmissionMode(tmASCII);
  connection.Open();
  QueueOversizedRequest(connection);
  // The thread now waits for the main thread to show the error; nobody pumps, Close serves it.
  std::this_thread::sleep_for(100ms);
  connection.Close();
  EXPECT_EQ(errors, std::vector<std::string>{kOversizedRequestError});
}

TEST_F(LinkFixture, BroadcastIsSentOnceWithoutAnEvent) {
  connection.SetTurnaroundDelay(10);
  connection.Open();
  auto t = std::make_unique<TModbusTransaction>(tmRTU);
  connection.WriteAddress(nullptr, t->Request);
  t->Request.WriteByte(0x06);
  t->Request.WriteWord(30008);
  t->Request.WriteWord(5);
  connection.AppendChecksum(t->Request);
  connection.QueueTransaction(std::move(t));
  // 00 06 75 38 00 05, CRC worked out apart from this code.
  EXPECT_EQ(Request(8), WithCRC({0x00, 0x06, 0x75, 0x38, 0x00, 0x05}));
  Settle(200ms);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(received.empty());
}

TEST_F(LinkFixture, VanishedLineGivesNoReplyAndClosesCleanly) {
  connection.SetReceiveTimeout(200);
  connection.Open();
  pty.HangUp();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsNoReply);
  connection.Close();
  EXPECT_FALSE(connection.Active());
}

// The far end of the line goes away (a USB adapter pulled): the transaction still ends as no
// reply, without retries, and then the connection reports the device lost, once per open, with
// the errno and the port in words. A silent line that is still there reports nothing.
TEST_F(LinkFixture, VanishedLineReportsTheDeviceLostOncePerOpen) {
  std::vector<std::pair<int, std::string>> lost;
  std::vector<std::string> order;
  connection.OnDeviceLost = [&](TModbusConnection &, int error, const std::string &reason) {
    lost.emplace_back(error, reason);
    order.push_back("lost");
  };
  client.OnHoldingRegistersRead = [&](TModbusClient &, const TTransactionInfo &info, Word, Word,
                                      const TRegValues &) {
    order.push_back(info.ReplyStatus == rsNoReply ? "no reply" : "reply");
  };
  connection.SetReceiveTimeout(100);
  connection.SetMaxRetries(3);
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 1; }));
  EXPECT_EQ(order, std::vector<std::string>{"no reply"});
  EXPECT_TRUE(lost.empty());

  pty.HangUp();
  client.ReadHoldingRegisters(1, 2, 0);
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }));
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"no reply", "no reply", "lost", "no reply"}));
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].first, EIO);
  EXPECT_EQ(lost[0].second, pty.SlavePath() + ": Input/output error");
  EXPECT_EQ(sent.size(), 3u + 2u) << "one send per request once the device is gone";
  connection.Close();
}

TEST_F(LinkFixture, DeliveryGoesToTheClientWithTheAddress) {
  TModbusClient other;
  std::vector<ReadEvent> otherReads;
  other.SetServerAddress(2);
  other.SetConnection(&connection);
  other.OnHoldingRegistersRead = [&](TModbusClient &, const TTransactionInfo &info, Word s, Word n,
                                     const TRegValues &v) {
    otherReads.push_back({info, s, n, v});
  };
  connection.Open();
  other.ReadHoldingRegisters(1, 2, 0);
  Request(8);
  pty.Write(ReadReply(2, {3, 4}));
  ASSERT_TRUE(PumpUntil([&] { return otherReads.size() == 1; }));
  EXPECT_EQ(otherReads[0].RegValues, (TRegValues{3, 4}));
  EXPECT_TRUE(reads.empty());
}

// The way a Qt program hands over: closures go to its event loop, which runs them later.
class LinkPostedFixture : public LinkFixture {
protected:
  LinkPostedFixture() {
    connection.SetPostFunction([this](TClosure c) {
      std::lock_guard<std::mutex> lock(loopLock);
      loop.push_back(std::move(c));
    });
  }
  // Runs what the event loop holds, in order, until `done` holds.
  bool RunLoopUntil(const std::function<bool()> &done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      std::vector<TClosure> batch;
      {
        std::lock_guard<std::mutex> lock(loopLock);
        batch.swap(loop);
      }
      for (TClosure &c : batch)
        c();
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  std::mutex loopLock;
  std::vector<TClosure> loop;
};

TEST_F(LinkPostedFixture, RepliesArriveThroughTheEventLoop) {
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(1, {5, 6}));
  ASSERT_TRUE(RunLoopUntil([&] { return reads.size() == 1; }));
  EXPECT_EQ(reads[0].Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(reads[0].RegValues, (TRegValues{5, 6}));
  EXPECT_EQ(sent, std::vector<TFrameData>{kRead1x2}); // posted before the reply: already run
}

TEST_F(LinkPostedFixture, CloseServesTheErrorTheLoopHasNotShownYet) {
  connection.SetTransmissionMode(tmASCII);
  connection.Open();
  QueueOversizedRequest(connection);
  std::this_thread::sleep_for(100ms);
  connection.Close(); // the loop is not running: Close itself shows the error
  EXPECT_EQ(errors, std::vector<std::string>{kOversizedRequestError});
  std::vector<TClosure> late;
  {
    std::lock_guard<std::mutex> lock(loopLock);
    late.swap(loop);
  }
  for (TClosure &c : late)
    c(); // the stale nudge and frame copies: harmless
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LinkPostedFixture, ClosuresOutlivingTheConnectionDoNothing) {
  std::vector<TClosure> late;
  {
    TModbusConnection other;
    other.SetPort(pty.SlavePath());
    other.SetPostFunction([&](TClosure c) { late.push_back(std::move(c)); });
    int frames = 0;
    other.OnFrameSend = [&](TModbusConnection &, const TFrameData &) { ++frames; };
    other.Open();
    auto t = std::make_unique<TModbusTransaction>(tmRTU);
    other.WriteAddress(nullptr, t->Request);
    t->Request.WriteByte(0x06);
    t->Request.WriteWord(1);
    t->Request.WriteWord(2);
    other.AppendChecksum(t->Request);
    other.QueueTransaction(std::move(t));
    Request(8);
    other.Close();
    EXPECT_EQ(frames, 0);
  }
  ASSERT_FALSE(late.empty());
  for (TClosure &c : late)
    c(); // the connection is gone: nothing may touch it
}

} // namespace
