// SPDX-License-Identifier: GPL-3.0-or-later
// Observers beside the owner's events: every frame (with its transaction), the open, the close
// and the lost device reach the owner first, then each observer in the order added; one that
// removes itself or raises stops nobody else.
#include <cerrno>
#include <chrono>
#include <map>
#include <thread>
#include <tuple>
#include <utility>

#include "link_fixture.h"
#include "modbus/modbus_error.h"

namespace {

using namespace linktest;
using namespace modbus;

TEST_F(LinkFixture, FramesReachTheOwnerThenEachObserverInTurn) {
  std::vector<std::string> order;
  connection.OnFrameSend = [&](TModbusConnection &, const TFrameData &) {
    order.push_back("owner sent");
  };
  connection.OnFrameReceive = [&](TModbusConnection &, const TFrameData &data) {
    order.push_back("owner received " + std::to_string(data.size()));
  };
  TModbusConnection::TObserverId second = 0;
  int thirdCalls = 0;
  connection.AddFrameObserver([&](const TLinkFrame &f) {
    order.push_back(std::string("first ") + (f.Sent ? "sent" : "received ") +
                    (f.Sent ? "" : std::to_string(f.Data.size())));
  });
  second = connection.AddFrameObserver([&](const TLinkFrame &f) {
    order.push_back(f.Sent ? "second sent" : "second received");
    connection.RemoveFrameObserver(second); // only the first frame
    throw std::runtime_error("second observer failed");
  });
  const auto third = connection.AddFrameObserver([&](const TLinkFrame &) { ++thirdCalls; });
  connection.Open();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(1, {7, 8}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  Settle();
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
  EXPECT_EQ(order.size(), 9u);
  connection.Close();
}

// Every frame says which transaction it belongs to and which attempt: a repeat is attempt 2,
// a reply from another unit heard while waiting belongs to the attempt that was waiting, and
// the next transaction has its own id.
TEST_F(LinkFixture, EveryFrameCarriesItsTransactionAndAttempt) {
  struct Seen {
    bool Sent;
    std::size_t Size;
    TFrameTransaction Transaction;
  };
  std::vector<Seen> seen;
  connection.AddFrameObserver([&](const TLinkFrame &f) {
    seen.push_back({f.Sent, f.Data.size(), f.Transaction});
  });
  connection.SetMaxRetries(3);
  connection.SetReceiveTimeout(400);
  connection.Open();
  const std::uint32_t first = client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  Bytes bad = ReadReply(1, {7, 8});
  bad.back() ^= 0xFF;
  pty.Write(bad); // attempt 1: a bad CRC
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(2, {1, 1})); // attempt 2: another unit's reply, passed over
  std::this_thread::sleep_for(100ms);
  pty.Write(ReadReply(1, {7, 8})); // and then ours, in the same attempt
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  const std::uint32_t next = client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_EQ(Request(8), kRead1x2);
  pty.Write(ReadReply(1, {7, 8}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 2; }));
  Settle();
  EXPECT_EQ(reads[0].Info.Attempts, 2u);
  ASSERT_NE(first, next);
  const std::vector<std::tuple<bool, std::size_t, std::uint32_t, std::uint32_t>> expected = {
      {true, 8, first, 1},  {false, 9, first, 1}, {true, 8, first, 2}, {false, 9, first, 2},
      {false, 9, first, 2}, {true, 8, next, 1},   {false, 9, next, 1}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(std::make_tuple(seen[i].Sent, seen[i].Size, seen[i].Transaction.Id,
                              seen[i].Transaction.Attempt),
              expected[i])
        << "frame " << i;
    EXPECT_EQ(seen[i].Transaction.ServerAddress, 1) << "frame " << i;
  }
  connection.Close();
}

// With neither a frame event nor a frame observer, the thread copies no frame: only the
// finished transaction comes over. Adding an observer brings the frames back.
TEST_F(LinkFixture, FramesAreCopiedOnlyWhileSomebodyWantsThem) {
  connection.OnFrameSend = nullptr;
  connection.OnFrameReceive = nullptr;
  connection.Open();
  const auto exchange = [&] {
    const std::size_t before = reads.size();
    client.ReadHoldingRegisters(1, 2, 0);
    EXPECT_EQ(Request(8), kRead1x2);
    pty.Write(ReadReply(1, {7, 8}));
    std::size_t handled = 0;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (reads.size() == before && std::chrono::steady_clock::now() < deadline)
      handled += connection.ProcessMessages(20ms);
    std::this_thread::sleep_for(50ms);
    return handled + connection.ProcessMessages();
  };
  EXPECT_EQ(exchange(), 1u) << "the transaction alone";
  int frames = 0;
  const auto id = connection.AddFrameObserver([&](const TLinkFrame &) { ++frames; });
  EXPECT_EQ(exchange(), 3u) << "request, reply and the transaction";
  EXPECT_EQ(frames, 2);
  connection.RemoveFrameObserver(id);
  connection.OnFrameReceive = [&](TModbusConnection &, const TFrameData &) { ++frames; };
  EXPECT_EQ(exchange(), 3u) << "an owner's event wants them too";
  EXPECT_EQ(frames, 3);
  connection.Close();
}

// A frame comes with the time the link's thread sent or received it, not the time the owner
// thread got round to it: what is timed is the line.
TEST_F(LinkFixture, ObserversGetTheTimeTheThreadSentOrReceivedTheFrame) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<bool, Clock::time_point>> seen;
  std::vector<Clock::time_point> delivered;
  connection.AddFrameObserver([&](const TLinkFrame &f) {
    seen.emplace_back(f.Sent, f.At);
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
  EXPECT_GE(seen[1].second - seen[0].second, 200ms);
  EXPECT_GE(delivered[1] - seen[1].second, 300ms) << "stamped when received, not when handed over";
  connection.Close();
}

// The owner's events keep their order and meaning (inside OnAfterOpen the connection is not
// active yet); the opened and closed observers come after them, in the order added, once
// Active has changed, so an opened observer can queue a request at once.
TEST_F(LinkFixture, OpenedAndClosedObserversRunAfterActiveChanged) {
  std::vector<std::string> order;
  const auto log = [&](const std::string &what) {
    order.push_back(what + (connection.Active() ? "+" : "-"));
  };
  connection.OnAfterOpen = [&](TModbusConnection &) { log("owner opened"); };
  connection.OnAfterClose = [&](TModbusConnection &) { log("owner closed"); };
  TModbusConnection::TObserverId second = 0;
  bool asked = false;
  connection.AddOpenedObserver([&] {
    log("first opened");
    if (!std::exchange(asked, true))
      client.ReadHoldingRegisters(1, 2, 0); // would raise on a connection not yet active
  });
  second = connection.AddOpenedObserver([&] {
    log("second opened");
    connection.RemoveOpenedObserver(second);
    throw std::runtime_error("second observer failed");
  });
  connection.AddOpenedObserver([&] { log("third opened"); });
  connection.AddClosedObserver([&] { log("first closed"); });
  const auto removed = connection.AddClosedObserver([&] { log("removed closed"); });
  connection.AddClosedObserver([&] { log("last closed"); });
  connection.RemoveClosedObserver(removed);

  connection.Open();
  EXPECT_TRUE(connection.Active());
  ASSERT_EQ(Request(8), kRead1x2) << "the opened observer's request went out";
  pty.Write(ReadReply(1, {7, 8}));
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 1; }));
  connection.Close();
  connection.Open();
  connection.Close();
  EXPECT_EQ(order, (std::vector<std::string>{"owner opened-", "first opened+", "second opened+",
                                             "third opened+", "owner closed+", "first closed-",
                                             "last closed-", "owner opened-", "first opened+",
                                             "third opened+", "owner closed+", "first closed-",
                                             "last closed-"}));
  EXPECT_EQ(errors, std::vector<std::string>{"second observer failed"});
  connection.OnAfterOpen = nullptr;
  connection.OnAfterClose = nullptr;
}

// A failed open reaches no opened observer, and a close that never opened no closed observer.
TEST(ConnectionObservers, AFailedOpenTellsNoObserver) {
  TModbusConnection connection;
  connection.SetPort("/nonexistent/tty-for-observers");
  int opened = 0;
  int closed = 0;
  connection.AddOpenedObserver([&] { ++opened; });
  connection.AddClosedObserver([&] { ++closed; });
  EXPECT_THROW(connection.Open(), EModbusError);
  connection.Close();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 0);
}

// The lost device reaches the owner and then every observer, each exactly once per open,
// however many requests fail after it.
TEST_F(LinkFixture, TheLostDeviceReachesEveryObserverOnce) {
  std::vector<std::string> order;
  connection.OnDeviceLost = [&](TModbusConnection &, int error, const std::string &) {
    order.push_back("owner " + std::to_string(error));
  };
  std::map<std::string, int> calls;
  connection.AddDeviceLostObserver([&](int error, const std::string &reason) {
    ++calls["first"];
    order.push_back("first " + std::to_string(error));
    EXPECT_EQ(reason, pty.SlavePath() + ": Input/output error");
    EXPECT_TRUE(connection.Active()) << "the connection stays open until its owner closes it";
  });
  const auto removed =
      connection.AddDeviceLostObserver([&](int, const std::string &) { ++calls["gone"]; });
  connection.AddDeviceLostObserver([&](int, const std::string &) {
    ++calls["second"];
    order.push_back("second");
  });
  connection.RemoveDeviceLostObserver(removed);
  connection.SetReceiveTimeout(100);
  connection.Open();
  pty.HangUp();
  for (int i = 0; i < 3; ++i)
    client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return reads.size() == 3; }));
  Settle(300ms);
  EXPECT_EQ(order, (std::vector<std::string>{"owner " + std::to_string(EIO),
                                             "first " + std::to_string(EIO), "second"}));
  EXPECT_EQ(calls, (std::map<std::string, int>{{"first", 1}, {"second", 1}}));
  connection.Close();
}

} // namespace
