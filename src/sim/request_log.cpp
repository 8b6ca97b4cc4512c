// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/request_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace sim {

RequestLog::RequestLog(const std::string &path, Clock::time_point epoch) : epoch_(epoch) {
  if (path.empty())
    return;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0)
    throw std::runtime_error("cannot open the log " + path + ": " + std::strerror(errno));
}

RequestLog::~RequestLog() {
  if (fd_ >= 0)
    ::close(fd_);
}

std::string RequestLog::Format(const std::vector<uint8_t> &f, bool crcOk, double ms) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "{\"t_ms\":%.3f,\"bytes\":\"", ms);
  std::string line = buf;
  for (size_t i = 0; i < f.size(); ++i) {
    std::snprintf(buf, sizeof buf, i == 0 ? "%02x" : " %02x", f[i]);
    line += buf;
  }
  line += crcOk ? "\",\"crc_ok\":true" : "\",\"crc_ok\":false";
  if (f.size() >= 2) {
    std::snprintf(buf, sizeof buf, ",\"address\":%u,\"function\":%u", f[0], f[1]);
    line += buf;
  }
  // The standard requests with a start and a count (or, for the single writes, a value).
  // The length is checked first: a frame cut short on the line may hold a single byte.
  bool addressed = f.size() >= 6 && ((f[1] >= 1 && f[1] <= 6) || f[1] == 15 || f[1] == 16);
  if (addressed) {
    unsigned start = f[2] << 8 | f[3], word = f[4] << 8 | f[5];
    std::snprintf(buf, sizeof buf, ",\"start\":%u,\"%s\":%u", start,
                  f[1] == 5 || f[1] == 6 ? "value" : "count", word);
    line += buf;
  }
  return line + "}";
}

void RequestLog::RecordEvent(uint8_t unit, const std::string &kind, Clock::time_point when) {
  if (fd_ < 0)
    return;
  double ms = std::chrono::duration<double, std::milli>(when - epoch_).count();
  char buf[128];
  std::snprintf(buf, sizeof buf, "{\"t_ms\":%.3f,\"event\":\"%s\",\"unit\":%u}\n", ms,
                kind.c_str(), unit);
  if (::write(fd_, buf, std::strlen(buf)) < 0)
    std::fprintf(stderr, "z48sim: log write failed: %s\n", std::strerror(errno));
}

void RequestLog::Record(const std::vector<uint8_t> &frame, bool crcOk, Clock::time_point when) {
  if (fd_ < 0)
    return;
  double ms = std::chrono::duration<double, std::milli>(when - epoch_).count();
  std::string line = Format(frame, crcOk, ms) + "\n";
  // One write per line: a reader never sees half a line, and nothing is lost if we are killed.
  if (::write(fd_, line.data(), line.size()) < 0)
    std::fprintf(stderr, "z48sim: log write failed: %s\n", std::strerror(errno));
}

} // namespace sim
