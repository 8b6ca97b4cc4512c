// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/line_faults.h"

#include "sim/uart_model.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim {

LineFaults::LineFaults(int fd, FaultSettings settings, LineFormat format, uint64_t seed,
                       StopSignal &stop)
    : fd_(fd), settings_(settings), format_(format), peer_(format), random_(seed), stop_(stop) {}

bool LineFaults::PeerHearsUs() const {
  return SameFraming(format_, peer_);
}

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

void LineFaults::Put(const std::vector<uint8_t> &bytes, bool withGap,
                     std::chrono::nanoseconds charTime) {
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
    next += charTime;
    if (!stop_.SleepUntil(next))
      return;
    WriteAll(&bytes[i], 1);
  }
}

void LineFaults::PutThroughPeer(const std::vector<uint8_t> &reply,
                                const std::vector<uint8_t> &collider) {
  Waveform wave = Transmit(reply, format_);
  if (!collider.empty()) {
    // The other unit's turnaround differs by a few bit times; the seed repeats it.
    const int offset = 1 + static_cast<int>(random_.Below(2 * static_cast<size_t>(format_.BitsPerChar())));
    wave = Collide(wave, Transmit(collider, format_), offset);
  }
  const std::vector<ReceivedChar> chars = Receive(wave, peer_);
  // A receiver in raw mode hands a character with a framing or parity error on as 0.
  std::vector<uint8_t> bytes;
  bytes.reserve(chars.size());
  for (const ReceivedChar &c : chars)
    bytes.push_back(c.Bad() ? 0 : c.byte);
  if (!settings_.pace) {
    WriteAll(bytes.data(), bytes.size());
    return;
  }
  // Each character is handed over when the master's receiver has sampled its stop bit.
  const auto start = Clock::now();
  const double txBit = 1e9 / format_.baud;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto due = start + std::chrono::nanoseconds(static_cast<long long>(chars[i].endBits * txBit));
    if (!stop_.SleepUntil(due))
      return;
    WriteAll(&bytes[i], 1);
  }
}

void LineFaults::EchoRaw(const std::vector<uint8_t> &bytes, Clock::time_point firstByte) {
  if (!settings_.echo || bytes.empty())
    return;
  if (settings_.pace &&
      !stop_.SleepUntil(firstByte + peer_.CharTime() * static_cast<long>(bytes.size())))
    return;
  Put(bytes, false, peer_.CharTime());
}

void LineFaults::Answer(const std::vector<uint8_t> &request, Clock::time_point firstByte,
                        std::vector<uint8_t> reply, const std::vector<uint8_t> &collider) {
  const bool heard = SameFraming(peer_, format_);
  if (settings_.pace) {
    // On a real line the request ends only its length in character times after it began.
    auto arrived = firstByte + peer_.CharTime() * static_cast<long>(request.size());
    if (!stop_.SleepUntil(arrived))
      return;
  }
  if (settings_.echo && heard) // otherwise the raw characters were echoed as they came
    Put(request, false, peer_.CharTime());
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
  if (collider.empty() && PeerHearsUs())
    Put(reply, true, format_.CharTime());
  else
    PutThroughPeer(reply, collider);
}

} // namespace sim
