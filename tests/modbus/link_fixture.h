// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the link tests: a connection and a client on one side of a pseudo-terminal, the test
// playing the device on the other, and frame helpers with checksums computed bit by bit (not
// with the table code under test).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "support/pty_pair.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Modbus CRC-16, bitwise (reflected A001, initial FFFF), appended low byte first.
inline Bytes WithCRC(Bytes frame) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t b : frame) {
    crc ^= b;
    for (int i = 0; i < 8; ++i)
      crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                      : static_cast<std::uint16_t>(crc >> 1);
  }
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

// ASCII wire form: ':' + hex of the bytes and their LRC + CR LF.
inline std::string AsciiFrame(const Bytes &frame) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : frame)
    sum = static_cast<std::uint8_t>(sum + b);
  Bytes all = frame;
  all.push_back(static_cast<std::uint8_t>(-sum));
  static const char hex[] = "0123456789ABCDEF";
  std::string out = ":";
  for (std::uint8_t b : all) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out + "\r\n";
}

// A holding-register read reply from `address` carrying `values`.
inline Bytes ReadReply(std::uint8_t address, const std::vector<std::uint16_t> &values) {
  Bytes f = {address, 0x03, static_cast<std::uint8_t>(values.size() * 2)};
  for (std::uint16_t v : values) {
    f.push_back(static_cast<std::uint8_t>(v >> 8));
    f.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
  return WithCRC(f);
}

struct ReadEvent {
  modbus::TTransactionInfo Info;
  modbus::Word StartReg = 0;
  modbus::Word RegCount = 0;
  modbus::TRegValues RegValues;
};

class LinkFixture : public ::testing::Test {
protected:
  LinkFixture() {
    connection.SetPort(pty.SlavePath());
    connection.SetBaudRate(modbus::br9600);
    connection.SetParity(modbus::psNone);
    connection.SetReceiveTimeout(1500);
    connection.OnFrameSend = [this](modbus::TModbusConnection &, const modbus::TFrameData &d) {
      sent.push_back(d);
    };
    connection.OnFrameReceive = [this](modbus::TModbusConnection &, const modbus::TFrameData &d) {
      received.push_back(d);
    };
    connection.ExceptionHandler = [this](modbus::TModbusConnection &, const std::exception_ptr &e) {
      errors.push_back(modbus::ExceptionMessage(e));
    };
    client.SetConnection(&connection);
    client.OnHoldingRegistersRead = [this](modbus::TModbusClient &,
                                           const modbus::TTransactionInfo &info, modbus::Word start,
                                           modbus::Word count, const modbus::TRegValues &values) {
      reads.push_back({info, start, count, values});
    };
  }

  // Pumps the connection's queue until `done` holds; false when 10 s passed without it.
  bool PumpUntil(const std::function<bool()> &done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      connection.ProcessMessages(20ms);
    }
    return true;
  }
  // Lets whatever is still in flight arrive, then delivers it.
  void Settle(std::chrono::milliseconds quiet = 100ms) {
    std::this_thread::sleep_for(quiet);
    connection.ProcessMessages();
  }
  // The next request the link sent, `n` bytes.
  Bytes Request(size_t n) { return pty.Read(n, 5s); }

  testsupport::PtyPair pty;
  modbus::TModbusConnection connection;
  modbus::TModbusClient client;
  std::vector<modbus::TFrameData> sent;
  std::vector<modbus::TFrameData> received;
  std::vector<std::string> errors;
  std::vector<ReadEvent> reads;
};

// The RTU request for ReadHoldingRegisters(1, 2, 0) at address 1 (CRC 95 CB worked out apart
// from this code, like the 01 03 00 01 00 3D D5 DB of the 61-register poll).
inline const Bytes kRead1x2 = {0x01, 0x03, 0x00, 0x01, 0x00, 0x02, 0x95, 0xCB};

} // namespace linktest
