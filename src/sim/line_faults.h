// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/line_format.h"
#include "sim/seeded_random.h"
#include "sim/stop_signal.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace sim {

// The ways the simulated line misbehaves, all off by default.
struct FaultSettings {
  bool silent = false; // never answer
  double drop = 0;     // probability of skipping a reply
  double corrupt = 0;  // probability of flipping one bit of a reply
  int delayMs = 0;     // wait before answering
  int gapMs = 0;       // pause in the middle of a reply
  bool echo = false;   // send each request back first, as a 2-wire adapter does
  bool pace = false;   // real line time in both directions
};

// Puts replies on the line with the configured faults. Every wait can be cut short by a stop.
class LineFaults {
public:
  using Clock = std::chrono::steady_clock;

  LineFaults(int fd, FaultSettings settings, LineFormat format, uint64_t seed, StopSignal &stop);

  void SetSilent(bool silent) { settings_.silent = silent; }
  // The line replies go to from now on (a newly accepted network client).
  void SetFd(int fd) { fd_ = fd; }
  bool Silent() const { return settings_.silent; }
  // The format the master's end of the line is at (it may differ from ours): requests take its
  // character time on the line, and replies reach it as its receiver assembles them.
  void SetPeer(const LineFormat &peer) { peer_ = peer; }
  // True when the master's receiver assembles our characters as we send them.
  bool PeerHearsUs() const;
  // Called for every request received (`firstByte`: when its first byte came in), `reply` empty
  // when the controller has nothing to say; `collider` non-empty when a second unit at the same
  // address answers at once. Throws std::runtime_error when the line fails.
  void Answer(const std::vector<uint8_t> &request, Clock::time_point firstByte,
              std::vector<uint8_t> reply, const std::vector<uint8_t> &collider = {});
  // The master's own characters heard back by its two-wire adapter (with --echo), whatever we
  // made of them; used when our receiver cannot assemble them as sent.
  void EchoRaw(const std::vector<uint8_t> &bytes, Clock::time_point firstByte);

private:
  // Writes `bytes`, one `charTime` apart when pacing, split by the gap when `withGap`.
  void Put(const std::vector<uint8_t> &bytes, bool withGap, std::chrono::nanoseconds charTime);
  // Puts `reply` (and the `collider` started a few bits later) through the master's receiver.
  void PutThroughPeer(const std::vector<uint8_t> &reply, const std::vector<uint8_t> &collider);
  void WriteAll(const uint8_t *data, size_t size);

  int fd_;
  FaultSettings settings_;
  LineFormat format_;
  LineFormat peer_;
  SeededRandom random_;
  StopSignal &stop_;
};

} // namespace sim
