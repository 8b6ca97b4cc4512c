// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How one unit answers: counters by outcome, response times, and its state.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "line/line_unit.h"
#include "modbus/transaction.h"

namespace line {

enum class TUnitStatus : std::uint8_t {
  usUnknown,   // not asked yet
  usAnswering, // the last exchange got an answer (a valid reply or an exception)
  usFailing,   // the last exchange failed, fewer than kLostAfter in a row
  usLost,      // kLostAfter or more failures in a row
};
inline constexpr std::uint32_t kLostAfter = 3;

// Returns "unknown", "answering", "failing" or "lost".
const char *StatusName(TUnitStatus status);

struct TUnitHealth {
  std::uint64_t Requests = 0; // transactions finished for this unit (polls and served requests)
  std::uint64_t Sends = 0;    // frames put on the line for them (retries included)
  std::uint64_t Valid = 0;
  std::uint64_t NoReply = 0;
  std::uint64_t Invalid = 0; // bytes came back but made no reply: bad CRC, length, mismatch
  std::uint64_t Exceptions = 0;
  std::map<std::uint8_t, std::uint64_t> ExceptionsByCode;
  std::uint32_t ConsecutiveFailures = 0;
  std::optional<TWallClock::time_point> LastValid;
  // Over the last kResponseWindow answered exchanges, request sent to reply received as the
  // link's thread stamped them (the owner thread's delay and, on a shared line, the wait behind
  // another client's exchange left out).
  std::chrono::microseconds MedianResponse{0};
  std::chrono::microseconds P95Response{0};
  TUnitStatus Status = TUnitStatus::usUnknown;
  std::chrono::milliseconds Backoff{0}; // wait in force before its next poll; 0 = none
};

inline constexpr std::size_t kResponseWindow = 100;

// Keeps the health of one unit up to date from finished transactions.
class THealthTracker {
public:
  // Counts one finished exchange. `bytesCameBack` tells a silent line from a garbled reply
  // (the link reports both as no reply); `elapsed` is its response time (kept for answers only).
  void Record(const modbus::TTransactionInfo &info, bool bytesCameBack,
              std::chrono::microseconds elapsed, TWallClock::time_point now);
  // The line itself is gone (device lost): counts nothing, but the unit is lost.
  void LineLost();
  void SetBackoff(std::chrono::milliseconds wait) { health_.Backoff = wait; }
  // Starts the counters and response times afresh; the status, the failures in a row, the last
  // valid time and the backoff stay, since they describe the unit now, not a period.
  void ResetCounts();
  const TUnitHealth &Health() const { return health_; }

private:
  void UpdatePercentiles();

  TUnitHealth health_;
  std::array<std::chrono::microseconds, kResponseWindow> window_{};
  std::size_t filled_ = 0;
  std::size_t next_ = 0;
};

} // namespace line
