// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/boot_line.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace sim {

// Moves bytes between the line's descriptor and the caller, on a paced line at the speed a real
// line would have. Fill polls the line, the stop signal and the command input together and queues
// each received byte with its due time; Read hands a byte out once that time has come. A "restart"
// command sets restart_, which makes Read and Fill give nothing until TakeRestart clears it.
BootLine::BootLine(int fd, LineFormat format, bool pace, StopSignal &stop, int commandFd)
    : fd_(fd), format_(format), pace_(pace), stop_(stop), commandFd_(commandFd) {}

// lastArrival_ is kept, so on a paced line the bytes that follow still come due after the dropped
// ones.
void BootLine::TakeRestart() {
  restart_ = false;
  received_.clear();
}

void BootLine::ReadCommands() {
  char buf[256];
  const ssize_t n = ::read(commandFd_, buf, sizeof buf);
  if (n <= 0) {
    if (n == 0 || (errno != EINTR && errno != EAGAIN))
      commandFd_ = -1; // end of input (or a terminal we may not read): stop watching it
    return;
  }
  commandText_.append(buf, static_cast<size_t>(n));
  // One read may bring several commands or part of one; the unfinished rest stays in commandText_
  // for the next call.
  for (auto end = commandText_.find('\n'); end != std::string::npos;
       end = commandText_.find('\n')) {
    std::string line = commandText_.substr(0, end);
    commandText_.erase(0, end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (line.empty())
      continue;
    if (line == "restart") {
      restart_ = true;
      std::printf("ok\n");
    } else {
      std::printf("error: unknown command '%s' (bootsim knows: restart)\n", line.c_str());
    }
    // When stdout is a pipe the answer would otherwise sit in the buffer while the sender waits
    // for it.
    std::fflush(stdout);
  }
}

bool BootLine::Write(const std::vector<uint8_t> &bytes) {
  // Paced, each character is handed over when it would have finished going out.
  auto next = Clock::now();
  for (size_t i = 0; i < bytes.size();) {
    if (pace_) {
      next += format_.CharTime();
      if (!stop_.SleepUntil(next))
        return false;
    }
    size_t chunk = pace_ ? 1 : bytes.size() - i;
    ssize_t n = ::write(fd_, bytes.data() + i, chunk);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        // The byte has not gone out, so its character time is taken back; the retry adds it again.
        next -= pace_ ? format_.CharTime() : Clock::duration{};
        continue;
      }
      throw std::runtime_error(std::string("cannot write to the line: ") + std::strerror(errno));
    }
    i += static_cast<size_t>(n);
  }
  return true;
}

bool BootLine::Fill(Clock::time_point deadline) {
  while (!stop_.Check() && !restart_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd p[3] = {{fd_, POLLIN, 0}, {stop_.Fd(), POLLIN, 0}, {commandFd_, POLLIN, 0}};
    // The cast drops fractions: with 0.4 ms left it gives 0, and the added 1 keeps the loop from
    // spinning. A deadline already past gives a wait of 0, which still picks up waiting bytes.
    int r = poll(p, commandFd_ >= 0 ? 3 : 2, static_cast<int>(std::max<long>(0, left.count() + 1)));
    if (r < 0 && errno != EINTR)
      throw std::runtime_error(std::string("cannot wait on the line: ") + std::strerror(errno));
    if (r > 0 && commandFd_ >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      ReadCommands();
      if (restart_)
        return false;
    }
    if (r > 0 && (p[0].revents & POLLIN)) {
      uint8_t buf[512];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno != EINTR && errno != EAGAIN)
        throw std::runtime_error(std::string("cannot read the line: ") + std::strerror(errno));
      auto now = Clock::now();
      for (ssize_t i = 0; i < n; ++i) {
        // Bytes read in one go are spread out again: with a character time of 1 ms, three bytes
        // read at 10 ms are due at 11, 12 and 13 ms.
        lastArrival_ = pace_ ? std::max(now, lastArrival_) + format_.CharTime() : now;
        received_.push_back({buf[i], lastArrival_});
      }
      if (n > 0)
        return true;
    }
    if (Clock::now() >= deadline)
      return false;
  }
  return false;
}

std::optional<uint8_t> BootLine::Read(Clock::time_point deadline) {
  if (restart_)
    return std::nullopt;
  if (received_.empty() && !Fill(deadline))
    return std::nullopt;
  Arrival a = received_.front();
  // The byte stays queued for a later Read, and the caller still waits its full time.
  if (a.at > deadline) {
    stop_.SleepUntil(deadline);
    return std::nullopt; // still on its way when the wait ends
  }
  if (!stop_.SleepUntil(a.at))
    return std::nullopt;
  received_.pop_front();
  return a.byte;
}

void BootLine::DrainUntilQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline) {
  for (;;) {
    // Each byte starts the quiet time afresh, but never beyond the deadline.
    auto until = std::min(Clock::now() + quiet, deadline);
    if (!Read(until))
      return;
  }
}

} // namespace sim
