// SPDX-License-Identifier: GPL-3.0-or-later
// Observers beside the owner's events: every frame and the lost device reach the owner first,
// then each observer in the order added; one that removes itself or raises stops nobody else.
#include <cerrno>
#include <chrono>
#include <thread>

#include "link_fixture.h"

namespace {

using namespace linktest;
using namespace modbus;

// Drives a connection over a pseudo-terminal and records the callbacks it makes, so that their
// order, number and arguments can be compared as plain values. The tests register callbacks before
// Open, queue a read with the client, act as the device on the other end of the line, and pump
// until the expected result is in. The callbacks capture locals by reference, so Close comes last,
// while those are still alive.
TEST_F(LinkFixture, FramesReachTheOwnerThenEachObserverInTurn) {
  std::vector<std::string> order;
  connection.OnFrameSend = [&](TModbusConnection &, const TFrameData &) {
    order.push_back("owner sent");
  };
  connection.OnFrameReceive = [&](TModbusConnection &, const TFrameData &data) {
    order.push_back("owner received " + std::to_string(data.size()));
  };
  // Captured by reference below: the observer needs its own id, which exists only once
  // AddFrameObserver has returned.
  TModbusConnection::TObserverId second = 0;
  int thirdCalls = 0;
  using TAt = std::chrono::steady_clock::time_point;
  connection.AddFrameObserver([&](bool sent, const TFrameData &data, TAt) {
    order.push_back(std::string("first ") + (sent ? "sent" : "received ") +
                    (sent ? "" : std::to_string(data.size())));
  });
  second = connection.AddFrameObserver([&](bool sent, const TFrameData &, TAt) {
    order.push_back(sent ? "second sent" : "second received");
    connection.RemoveFrameObserver(second); // only the first frame
    // Raised after the removal, so the text is expected once in errors and the reply brings no
    // "second received".
    throw std::runtime_error("second observer failed");
  });
  const auto third =
      connection.AddFrameObserver([&](bool, const TFrameData &, TAt) { ++thirdCalls; });
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(1, {7, 8}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  // The reply is 9 bytes: address, function, byte count, two registers of 2 bytes each and a
  // 2-byte CRC.
  EXPECT_EQ(order, (std::vector<std::string>{"owner sent", "first sent", "second sent",
                                             "owner received 9", "first received 9"}));
  EXPECT_EQ(thirdCalls, 2) << "the raising observer stopped nobody after it";
  EXPECT_EQ(errors, std::vector<std::string>{"second observer failed"});

  connection.RemoveFrameObserver(third);
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(1, {7, 8}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 2; }));
  Settle();
  EXPECT_EQ(thirdCalls, 2);
  // The second round adds four entries to the five above: the owner and the first observer, each
  // for request and reply.
  EXPECT_EQ(order.size(), 9u);
  connection.Close();
}

// A frame comes with the time the link's thread sent or received it, not the time the owner
// thread got round to it: what is timed is the line.
TEST_F(LinkFixture, ObserversGetTheTimeTheThreadSentOrReceivedTheFrame) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<bool, Clock::time_point>> seen;
  std::vector<Clock::time_point> delivered;
  connection.AddFrameObserver([&](bool sent, const TFrameData &, Clock::time_point at) {
    seen.emplace_back(sent, at);
    delivered.push_back(Clock::now());
  });
  connection.Open();
  const auto before = Clock::now();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  std::this_thread::sleep_for(200ms); // the device takes its time
  pty.Write(ReadReply(1, {7, 8}));
  std::this_thread::sleep_for(400ms); // and so does the owner thread
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].first);
  EXPECT_GE(seen[0].second, before);
  // The reply is written at least 200 ms after the request was read, so the two stamps are no
  // closer than that.
  EXPECT_GE(seen[1].second - seen[0].second, 200ms);
  // The owner sleeps 400 ms before pumping; asking for 300 leaves 100 ms for the reply to cross
  // the terminal.
  EXPECT_GE(delivered[1] - seen[1].second, 300ms) << "stamped when received, not when handed over";
  connection.Close();
}

TEST_F(LinkFixture, TheLostDeviceReachesTheOwnerThenTheObservers) {
  std::vector<std::string> order;
  connection.OnDeviceLost = [&](TModbusConnection &, int error, const std::string &) {
    order.push_back("owner " + std::to_string(error));
  };
  connection.AddDeviceLostObserver([&](int error, const std::string &reason) {
    order.push_back("observer " + std::to_string(error));
    EXPECT_EQ(reason, pty.SlavePath() + ": Input/output error");
  });
  const auto removed =
      connection.AddDeviceLostObserver([&](int, const std::string &) { order.push_back("gone"); });
  // Removed before the line is lost: a call would add "gone" and fail the exact comparison below.
  connection.RemoveDeviceLostObserver(removed);
  connection.SetReceiveTimeout(100);
  connection.Open();
  // Hung up after Open, so the loss is met in use and not while opening.
  pty.HangUp();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"owner " + std::to_string(EIO),
                                             "observer " + std::to_string(EIO)}));
  connection.Close();
}

} // namespace
