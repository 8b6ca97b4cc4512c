// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One frame on the line as the service hands it to its observers.

#include <cstdint>
#include <span>

namespace line {

enum class TFrameDirection : std::uint8_t { fdSent, fdReceived };

enum class TFrameVerdict : std::uint8_t {
  fvSent,      // a request as it went out
  fvValid,     // the reply that matched
  fvException, // an exception reply
  fvInvalid,   // bytes that made no reply: bad CRC, length, another address or function
  fvSilence,   // nothing came back (Bytes is empty)
};

// Returns "sent", "valid", "exception", "invalid" or "silence".
const char *VerdictName(TFrameVerdict verdict);

// Valid during the observer's call only: Bytes points into the link's own copy.
struct TFrame {
  std::int64_t TimeUs = 0; // steady clock, µs since the service was created
  TFrameDirection Direction = TFrameDirection::fdSent;
  std::uint8_t Address = 0;  // the unit asked
  std::uint8_t Function = 0; // the request's function code
  std::span<const std::uint8_t> Bytes;
  TFrameVerdict Verdict = TFrameVerdict::fvSent;
  // The exchange it belongs to, as the link tagged it: the transaction's id on the connection
  // and the attempt (1 for the first send, 2... for the repeats).
  std::uint32_t TransactionId = 0;
  std::uint32_t Attempt = 0;
};

} // namespace line
