// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A client bound to a connection that is open on a pseudo-terminal, so the client sees an
// active connection; the test plays the server on the master side.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modbus/checksum.h"
#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "modbus/modbus_error.h"
#include "support/pty_pair.h"

namespace modbus::clienttest {

using Bytes = std::vector<std::uint8_t>;

// Returns `frame` followed by its CRC, low byte first.
inline Bytes WithCRC(Bytes frame) {
  const std::uint16_t crc = CRC16(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

// Returns the EModbusError text `op` raised, or "" when it raised none.
inline std::string ErrorOf(const std::function<void()> &op) {
  try {
    op();
  } catch (const EModbusError &e) {
    return e.what();
  }
  return "";
}

inline void Fill(TModbusBuffer &buffer, const Bytes &bytes) {
  buffer.SetSize(0);
  for (std::uint8_t b : bytes)
    buffer.WriteByte(b);
  buffer.Seek(bsBegin);
}

class ClientFixture : public testing::Test {
protected:
  void SetUp() override {
    connection.SetPort(pty.SlavePath());
    // Nothing answers in most tests; keep the unanswered waits short.
    connection.SetReceiveTimeout(50);
    connection.Open();
    ASSERT_TRUE(connection.Active()) << connection.LastOpenError();
    client.SetConnection(&connection);
  }

  // A finished RTU transaction as the thread hands it over: `request` and `reply` are complete
  // binary frames (checksum included).
  std::unique_ptr<TModbusTransaction> Finished(const Bytes &request, const Bytes &reply,
                                               TReplyStatus status) {
    auto t = std::make_unique<TModbusTransaction>(tmRTU);
    Fill(t->Request, request);
    Fill(t->Reply, reply);
    t->Info.ServerAddress = request.empty() ? 0 : request[0];
    t->Info.ReplyStatus = status;
    t->Info.Attempts = 1;
    return t;
  }

  // Returns what the client sent on the line (up to `count` bytes).
  Bytes Sent(std::size_t count) { return pty.Read(count, std::chrono::milliseconds(2000)); }

  testsupport::PtyPair pty;
  TModbusConnection connection;
  TModbusClient client;
};

} // namespace modbus::clienttest
