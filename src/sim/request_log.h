// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One JSON line per request received, written at once (tests read the file while we run):
// {"t_ms":12.345,"bytes":"01 03 00 01 00 3d d5 fa","crc_ok":true,"address":1,"function":3,
//  "start":1,"count":61}; functions 5 and 6 carry "value" instead of "count", functions
// without a start and count carry neither.
class RequestLog {
public:
  using Clock = std::chrono::steady_clock;

  // Opens (truncates) `path`; an empty path logs nothing. Throws std::runtime_error on failure.
  RequestLog(const std::string &path, Clock::time_point epoch);
  ~RequestLog();
  RequestLog(const RequestLog &) = delete;
  RequestLog &operator=(const RequestLog &) = delete;

  void Record(const std::vector<uint8_t> &frame, bool crcOk, Clock::time_point when);
  // A line for something the generator set did, on the same clock:
  // {"t_ms":12.345,"event":"load_on","unit":1}.
  void RecordEvent(uint8_t unit, const std::string &kind, Clock::time_point when);
  // The JSON line for a request (without the newline).
  static std::string Format(const std::vector<uint8_t> &frame, bool crcOk, double ms);

private:
  int fd_ = -1;
  Clock::time_point epoch_;
};

} // namespace sim
