// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The other rows of the recording, as plain values.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "recording/sample.h"

namespace recording {

struct TMinMeanMax {
  double Min = 0;
  double Mean = 0;
  double Max = 0;
};

// One minute of one unit: min, mean and max of each aggregated channel (raw register units).
struct TAggregate {
  std::int64_t MinuteMs = 0; // start of the minute, Unix ms
  std::uint8_t Unit = 0;
  std::int64_t Count = 0;                          // samples in it
  std::array<TMinMeanMax, kChannelCount> Values{}; // channels not aggregated stay 0
};

struct TEventRecord {
  std::int64_t TimeMs = 0;
  std::uint8_t Unit = 0;
  std::string Kind; // stable name ("alarm_raised", "unit_lost", ...)
  std::int64_t Code = 0;
  std::int64_t Previous = 0;
  std::string Text;
  bool operator==(const TEventRecord &) const = default;
};

struct THealthRecord {
  std::int64_t TimeMs = 0;
  std::uint8_t Unit = 0;
  std::string Status; // "answering", "failing", "lost", "unknown"
  std::int64_t Requests = 0;
  std::int64_t Valid = 0;
  std::int64_t NoReply = 0;
  std::int64_t Invalid = 0;
  std::int64_t Exceptions = 0;
  std::int64_t ConsecutiveFailures = 0;
  std::int64_t MedianUs = 0;
  std::int64_t P95Us = 0;
  bool operator==(const THealthRecord &) const = default;
};

// Every parameter block read, as read.
struct TParameterSnapshot {
  std::int64_t TimeMs = 0;
  std::uint8_t Unit = 0;
  std::uint16_t StartReg = 0;
  std::vector<std::uint16_t> Values;
  // Registers 1 to 3 (identification, firmware, serial number) of the unit's latest live block
  // at the time, so that a snapshot saved to a file says which controller it came from; empty
  // when not known (no live block read yet, rows recorded before it was kept).
  std::vector<std::uint16_t> Controller;
  bool operator==(const TParameterSnapshot &) const = default;
};

struct TUnitRecord {
  std::uint8_t Unit = 0;
  std::string Name;
  bool operator==(const TUnitRecord &) const = default;
};

} // namespace recording
