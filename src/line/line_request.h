// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A request from outside the service (a key press, a parameter read or write, a gateway
// client) and the reply handed back to whoever asked.

#include <cstdint>
#include <functional>
#include <string>

#include "modbus/modbus_types.h"
#include "modbus/transaction.h"

namespace line {

enum class TRequestKind : std::uint8_t {
  rkReadHoldingRegisters,   // Start, Count
  rkWriteSingleRegister,    // Start, Values[0]
  rkWriteMultipleRegisters, // Start, Values
};

struct TRequest {
  std::uint8_t Address = 1; // any unit address 1..247, on the service's list or not
  TRequestKind Kind = TRequestKind::rkReadHoldingRegisters;
  modbus::Word Start = 0;
  modbus::Word Count = 0;
  modbus::TRegValues Values;
  // --- for a bus scan's probes (all off by default) ---
  // Nonzero: this request's receive time-out (ms) and sends, instead of the connection's.
  std::uint32_t ReceiveTimeoutMs = 0;
  std::uint32_t MaxAttempts = 0;
  // Goes out between the polls instead of ahead of them (see TLineService::Submit), and its
  // outcome is no part of the unit's health.
  bool Background = false;
};

struct TReply {
  modbus::TTransactionInfo Info; // ReplyStatus, exception code, attempts
  modbus::Word Start = 0;
  modbus::Word Count = 0;
  modbus::TRegValues Values; // read: the values (zeros when it failed); write: what was written
};

// Called once, on the owner's thread, when the request finished (or was dropped: ReplyStatus
// rsNoReply with Attempts 0 when the service stopped or the line was lost first).
using TReplyHandler = std::function<void(const TReply &)>;

// Returns the request's argument error ("Value must be between 1 and 247", a count out of
// range, ...) as the link would raise it, or an empty string when it can be sent.
std::string CheckRequest(const TRequest &request);

} // namespace line
