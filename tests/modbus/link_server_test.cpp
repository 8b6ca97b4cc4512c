// SPDX-License-Identifier: GPL-3.0-or-later
// Server mode: requests are received with an endless wait, dispatched in the main thread, and
// answered; Close ends the wait through the stop event.

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace {

using namespace linktest;
using namespace modbus;

// Stands in for a server component: answers every request with the request itself.
class MirrorConnection : public TModbusConnection {
public:
  void DispatchServerRequest(TModbusTransaction &t) override {
    ++dispatched;
    addresses.push_back(t.Info.ServerAddress);
    t.Reply = t.Request;
  }
  int dispatched = 0;
  std::vector<std::uint8_t> addresses;
};

TEST(LinkServer, AnswersInTheMainThreadAndClosesOutOfTheEndlessWait) {
  testsupport::PtyPair pty;
  MirrorConnection server;
  server.SetPort(pty.SlavePath());
  server.SetConnectionMode(cmServer);
  server.Open();
  const Bytes request = WithCRC({0x01, 0x06, 0x75, 0x38, 0x00, 0x05});
  // The thread starts by purging the line, which may swallow a request written at once: send
  // it until one gets through.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (server.dispatched == 0 && std::chrono::steady_clock::now() < deadline) {
    pty.Write(request);
    for (int i = 0; i < 10 && server.dispatched == 0; ++i)
      server.ProcessMessages(20ms);
  }
  ASSERT_EQ(server.dispatched, 1);
  EXPECT_EQ(pty.Read(request.size(), 5s), request);

  // A broadcast is dispatched but never answered; a bad checksum is not dispatched at all.
  Bytes bad = request;
  bad.back() ^= 1;
  pty.Write(bad);
  std::this_thread::sleep_for(100ms);
  pty.Write(WithCRC({0x00, 0x06, 0x75, 0x38, 0x00, 0x05}));
  while (server.dispatched < 2 && std::chrono::steady_clock::now() < deadline)
    server.ProcessMessages(20ms);
  EXPECT_EQ(server.addresses, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_TRUE(pty.Read(1, 200ms).empty());

  server.Close(); // the thread sits in its endless wait for the next request
  EXPECT_FALSE(server.Active());
  // Opened again, it serves again.
  server.Open();
  while (server.dispatched < 3 && std::chrono::steady_clock::now() < deadline) {
    pty.Write(request);
    for (int i = 0; i < 10 && server.dispatched < 3; ++i)
      server.ProcessMessages(20ms);
  }
  EXPECT_EQ(server.dispatched, 3);
}

} // namespace
