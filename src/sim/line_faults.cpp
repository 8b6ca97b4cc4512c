// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/line_faults.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {

LineFaults::LineFaults(int fd, FaultSettings settings, LineFormat format, uint64_t seed,
                       StopSignal &stop)
    : fd_(fd), settings_(settings), format_(format), random_(seed), stop_(stop) {}

void LineFaults::WriteAll(const uint8_t *data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (errno == EAGAIN) {
        pollfd p{fd_, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      throw std::runtime_error(std::string("cannot write to the line: ") + std::strerror(errno));
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void LineFaults::Put(const std::vector<uint8_t> &bytes, bool withGap) {
  size_t gapAt = withGap && settings_.gapMs > 0 ? bytes.size() / 2 : bytes.size();
  if (!settings_.pace) {
    WriteAll(bytes.data(), gapAt);
    if (gapAt < bytes.size()) {
      if (!stop_.SleepUntil(Clock::now() + std::chrono::milliseconds(settings_.gapMs)))
        return;
      WriteAll(bytes.data() + gapAt, bytes.size() - gapAt);
    }
    return;
  }
  // Each character is handed over when it would have finished arriving: one character time
  // after the previous one.
  auto next = Clock::now();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == gapAt && i > 0)
      next += std::chrono::milliseconds(settings_.gapMs);
    next += format_.CharTime();
    if (!stop_.SleepUntil(next))
      return;
    WriteAll(&bytes[i], 1);
  }
}

void LineFaults::Answer(const std::vector<uint8_t> &request, Clock::time_point firstByte,
                        std::vector<uint8_t> reply) {
  if (settings_.pace) {
    // On a real line the request ends only its length in character times after it began.
    auto arrived = firstByte + format_.CharTime() * static_cast<long>(request.size());
    if (!stop_.SleepUntil(arrived))
      return;
  }
  if (settings_.echo)
    Put(request, false);
  if (reply.empty() || settings_.silent)
    return;
  // The dice are thrown for every reply in the same order, so a seed repeats the same faults.
  bool drop = random_.Chance(settings_.drop);
  bool corrupt = random_.Chance(settings_.corrupt);
  if (drop)
    return;
  if (corrupt) {
    size_t bit = random_.Below(reply.size() * 8);
    reply[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
  }
  if (settings_.delayMs > 0 &&
      !stop_.SleepUntil(Clock::now() + std::chrono::milliseconds(settings_.delayMs)))
    return;
  Put(reply, true);
}

} // namespace sim
