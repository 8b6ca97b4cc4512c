// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/unit_health.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace line {

// Folds each finished exchange of one unit into its counters, status and response times. Record
// sorts the outcome into answered or failed; answers also feed a ring of response times, from
// which UpdatePercentiles recomputes the median and P95 at once. ResetCounts and LineLost change
// the same data without counting an exchange.
const char *StatusName(TUnitStatus status) {
  switch (status) {
  case TUnitStatus::usUnknown:
    return "unknown";
  case TUnitStatus::usAnswering:
    return "answering";
  case TUnitStatus::usFailing:
    return "failing";
  case TUnitStatus::usLost:
    return "lost";
  }
  return "unknown";
}

void THealthTracker::Record(const modbus::TTransactionInfo &info, bool bytesCameBack,
                            std::chrono::microseconds elapsed, TWallClock::time_point now) {
  ++health_.Requests;
  health_.Sends += info.Attempts;
  bool answered = false;
  switch (info.ReplyStatus) {
  case modbus::rsValidReply:
    ++health_.Valid;
    health_.LastValid = now;
    answered = true;
    break;
  case modbus::rsExceptionReply:
    ++health_.Exceptions;
    ++health_.ExceptionsByCode[info.ExceptionCode];
    // An exception proves the unit is there, so it ends a run of failures, but LastValid stays as
    // it was.
    answered = true;
    break;
  case modbus::rsInvalidReply:
    ++health_.Invalid;
    break;
  case modbus::rsNoReply:
    // The link calls a garbled reply (bad CRC, cut short) "no reply" too; what came back tells.
    if (bytesCameBack)
      ++health_.Invalid;
    else
      ++health_.NoReply;
    break;
  }
  if (answered) {
    health_.ConsecutiveFailures = 0;
    health_.Status = TUnitStatus::usAnswering;
    window_[next_] = elapsed;
    next_ = (next_ + 1) % kResponseWindow;
    filled_ = std::min(filled_ + 1, kResponseWindow);
    UpdatePercentiles();
  } else {
    ++health_.ConsecutiveFailures;
    // With kLostAfter at 3, the first two failures in a row give failing and the third gives lost.
    health_.Status =
        health_.ConsecutiveFailures >= kLostAfter ? TUnitStatus::usLost : TUnitStatus::usFailing;
  }
}

void THealthTracker::ResetCounts() {
  TUnitHealth fresh;
  fresh.Status = health_.Status;
  fresh.ConsecutiveFailures = health_.ConsecutiveFailures;
  fresh.LastValid = health_.LastValid;
  fresh.Backoff = health_.Backoff;
  health_ = fresh;
  filled_ = 0;
  // UpdatePercentiles reads the first filled_ entries, so writing must restart at 0 with it; old
  // times left in the window are then never read.
  next_ = 0;
}

void THealthTracker::LineLost() {
  // Raised to at least 3 so that one more failure still reads as lost; from a count of 1 it would
  // otherwise fall back to failing.
  health_.ConsecutiveFailures = std::max(health_.ConsecutiveFailures, kLostAfter);
  health_.Status = TUnitStatus::usLost;
}

void THealthTracker::UpdatePercentiles() {
  std::vector<std::chrono::microseconds> sorted(window_.begin(),
                                                window_.begin() + static_cast<long>(filled_));
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest value with at least p of the window at or below it.
  const auto rank = [&](double p) {
    const auto n = static_cast<double>(sorted.size());
    // With 10 samples, p = 0.95 gives 9.5, rounded up to rank 10, index 9; p = 0.5 gives index 4.
    const auto k = static_cast<std::size_t>(std::ceil(p * n));
    return sorted[std::max<std::size_t>(k, 1) - 1];
  };
  health_.MedianResponse = rank(0.5);
  health_.P95Response = rank(0.95);
}

} // namespace line
