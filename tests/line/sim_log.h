// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's request log, read back: one entry per request it received.

#include <cstdint>
#include <string>
#include <vector>

namespace linetest {

// ParseLog turns each non-empty log line into one LoggedRequest, in log order, by searching for
// quoted keys with NumberAfter and TextAfter instead of parsing JSON. A missing number leaves its
// fallback, and missing text leaves an empty string.
struct LoggedRequest {
  double TimeMs = 0;
  int Address = 0;
  int Function = 0;
  int Start = -1;
  std::string Bytes;
};

inline double NumberAfter(const std::string &line, const std::string &key, double fallback) {
  const auto at = line.find("\"" + key + "\":");
  if (at == std::string::npos)
    return fallback;
  // The 3 covers the key's two quotes and the colon. std::stod stops where the number ends, and
  // throws if none is there.
  return std::stod(line.substr(at + key.size() + 3));
}

inline std::string TextAfter(const std::string &line, const std::string &key) {
  const auto at = line.find("\"" + key + "\":\"");
  if (at == std::string::npos)
    return {};
  // One more than for a number, for the value's opening quote.
  const auto from = at + key.size() + 4;
  return line.substr(from, line.find('"', from) - from);
}

inline std::vector<LoggedRequest> ParseLog(const std::vector<std::string> &lines) {
  std::vector<LoggedRequest> out;
  for (const std::string &l : lines) {
    if (l.empty())
      continue;
    LoggedRequest r;
    r.TimeMs = NumberAfter(l, "t_ms", 0);
    r.Address = static_cast<int>(NumberAfter(l, "address", 0));
    r.Function = static_cast<int>(NumberAfter(l, "function", 0));
    r.Start = static_cast<int>(NumberAfter(l, "start", -1));
    r.Bytes = TextAfter(l, "bytes");
    out.push_back(r);
  }
  return out;
}

} // namespace linetest
