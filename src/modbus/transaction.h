// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One request, its reply and its outcome, as it travels through the link.

#include <cstdint>

#include "modbus/frame_limits.h"
#include "modbus/modbus_buffer.h"
#include "modbus/modbus_types.h"

namespace modbus {

// Outcome of a transaction.
enum TReplyStatus : std::uint8_t {
  rsNoReply = 0, // nothing usable: silence, too short, bad checksum, or the send failed
  rsInvalidReply =
      1, // well-formed, but another address/function, or content not matching the request
  rsExceptionReply = 2, // the server answered with an exception
  rsValidReply = 3,     // a matching reply
};

// Handed to every client event; all fields start at 0.
struct TTransactionInfo {
  std::uint32_t TransactionID = 0; // the number the request operation returned
  std::uint8_t ServerAddress = 0;  // the client's ServerAddress when the request was built
  std::int32_t UserData = 0;       // the caller's value, passed through untouched
  std::uint32_t Attempts = 0;      // how many times the request was sent
  TReplyStatus ReplyStatus = rsNoReply;
  std::uint8_t ServerException = 0; // exception code when it is 1..8, else 0
  std::uint8_t ExceptionCode = 0;   // exception code as received, else 0
};

// Owned by exactly one party at a time (client, queue, thread, main thread), so it has no lock.
class TModbusTransaction {
public:
  // Both buffers get the MaxFrameSize of `mode`, the connection's mode at creation.
  explicit TModbusTransaction(TTransmissionMode mode)
      : Request(MaxFrameSize(mode)), Reply(MaxFrameSize(mode)) {}

  TModbusBuffer Request; // binary request frame, checksum included
  TModbusBuffer Reply;   // binary reply frame, checksum included
  TTransactionInfo Info;
  // Nonzero: this transaction's own receive time-out (ms) and largest number of sends, in place
  // of the connection's (a bus scan's short probes between the polls).
  std::uint32_t ReceiveTimeout = 0;
  std::uint32_t MaxAttempts = 0;
};

} // namespace modbus
