// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One connection and client set up from the command line, running one transaction at a time.

#include <chrono>
#include <iosfwd>
#include <string>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "tools/tool_options.h"

namespace z48mb {

struct TTransactionOutcome {
  bool Delivered = false;        // the reply event arrived
  modbus::TTransactionInfo Info; // as the event carried it
  std::uint8_t Function = 0;
  std::uint8_t Address = 0;
  modbus::TRegValues Values; // read: registers, or bits as 0 and 1 (valid replies only)
  modbus::TServerIdentificationData Identification; // -u
  double Ms = 0;                                    // from queuing to the event
  std::string Failure; // why no event arrived (link failure or time-out)
};

class TToolSession {
public:
  // Sets up the connection and client from `options`; `trace` gets the frames with --frames.
  TToolSession(const TToolOptions &options, std::ostream &trace);

  // Opens the port. Raises EModbusError; its text then ends with the reason the port refused.
  void Open();
  // Queues the command's request to `address` and serves the connection's messages until its
  // event arrives. Raises EModbusError when the request is refused.
  TTransactionOutcome RunOnce(std::uint8_t address);

  modbus::TModbusClient &Client() { return client_; }

private:
  std::uint32_t Queue();
  void Deliver(const modbus::TTransactionInfo &info, modbus::TRegValues values);

  const TToolOptions &options_;
  std::ostream &trace_;
  modbus::TModbusConnection connection_;
  modbus::TModbusClient client_;
  TTransactionOutcome *pending_ = nullptr;
  // A late event of a transaction that was given up on must not pass for the current one.
  std::uint32_t expectedID_ = 0;
  std::chrono::steady_clock::time_point opened_;
};

} // namespace z48mb
