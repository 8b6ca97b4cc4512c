// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame as the transaction thread hands it to observers: the bytes on the wire, when they
// went or came, and the transaction they belong to. The tag comes from the thread that ran
// the exchange, so nobody needs to guess from addresses or bytes whose frame it is or whether
// it is a repeat.

#include <chrono>
#include <cstdint>
#include <vector>

namespace modbus {

// A copy of the bytes of one wire frame (in ASCII the characters, colon to LF).
using TFrameData = std::vector<std::uint8_t>;

// The transaction a frame was sent or received for.
struct TFrameTransaction {
  // The transaction's Info.TransactionID (unique on its connection).
  std::uint32_t Id = 0;
  // 1 for the first send, 2, 3... for the repeats; a frame received belongs to the attempt
  // that was waiting for it. 0: no transaction (a server-mode frame).
  std::uint32_t Attempt = 0;
  // The address the request went to (0: a broadcast).
  std::uint8_t ServerAddress = 0;
};

struct TLinkFrame {
  bool Sent = false;
  const TFrameData &Data;
  // When the transaction thread sent it or received it whole: what is timed is the line's,
  // not the wait for the observer's thread.
  std::chrono::steady_clock::time_point At;
  TFrameTransaction Transaction;
};

} // namespace modbus
