// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One connection and client set up from the command line, running one transaction at a time.

#include <iosfwd>
#include <string>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "tools/tool_options.h"

namespace z48mb {

struct TTransactionOutcome {
  bool Delivered = false;        // the reply event arrived
  modbus::TTransactionInfo Info; // as the event carried it
  modbus::TRegValues Values;     // read: the values (zeros unless valid)
  double Ms = 0;                 // from queuing to the event
  std::string Failure;           // why no event arrived (link failure or time-out)
};

class TToolSession {
public:
  // Sets up the connection and client from `options`; `trace` gets the frames with --frames.
  TToolSession(const TToolOptions &options, std::ostream &trace);

  // Opens the port. Raises EModbusError; its text then ends with the reason the port refused.
  void Open();
  // Queues the command's request and serves the connection's messages until its event arrives.
  // Raises EModbusError when the request is refused.
  TTransactionOutcome RunOnce();

  modbus::TModbusClient &Client() { return client_; }

private:
  const TToolOptions &options_;
  std::ostream &trace_;
  modbus::TModbusConnection connection_;
  modbus::TModbusClient client_;
  TTransactionOutcome *pending_ = nullptr;
  // A late event of a transaction that was given up on must not pass for the current one.
  std::uint32_t expectedID_ = 0;
};

} // namespace z48mb
