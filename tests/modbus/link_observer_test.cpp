// SPDX-License-Identifier: GPL-3.0-or-later
// Observers beside the owner's events: every frame and the lost device reach the owner first,
// then each observer in the order added; one that removes itself or raises stops nobody else.
#include <cerrno>

#include "link_fixture.h"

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
  connection.AddFrameObserver([&](bool sent, const TFrameData &data) {
    order.push_back(std::string("first ") + (sent ? "sent" : "received ") +
                    (sent ? "" : std::to_string(data.size())));
  });
  second = connection.AddFrameObserver([&](bool sent, const TFrameData &) {
    order.push_back(sent ? "second sent" : "second received");
    connection.RemoveFrameObserver(second); // only the first frame
    throw std::runtime_error("second observer failed");
  });
  const auto third = connection.AddFrameObserver([&](bool, const TFrameData &) { ++thirdCalls; });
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
  connection.RemoveDeviceLostObserver(removed);
  connection.SetReceiveTimeout(100);
  connection.Open();
  pty.HangUp();
  client.ReadHoldingRegisters(1, 2, 0);
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"owner " + std::to_string(EIO),
                                             "observer " + std::to_string(EIO)}));
  connection.Close();
}

} // namespace
