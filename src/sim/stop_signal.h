// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace sim {

// SIGINT, SIGTERM and SIGHUP as a readable file descriptor, so that the main loop can block in
// poll() on the line, stdin and the signals at once, and every wait can be cut short by a stop.
class StopSignal {
public:
  // Blocks the three signals for this (single-threaded) process and opens the descriptor.
  // Throws std::runtime_error when the descriptor cannot be made.
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal &) = delete;
  StopSignal &operator=(const StopSignal &) = delete;

  int Fd() const { return fd_; }
  // Takes any delivered signal; returns true once a stop was asked for.
  bool Check();
  bool Stopped() const { return stopped_; }
  // Sleeps until `deadline`; returns false when a stop came first.
  bool SleepUntil(std::chrono::steady_clock::time_point deadline);

private:
  int fd_ = -1;
  bool stopped_ = false;
};

// Asks the kernel to send SIGTERM when the parent process dies; exits at once if it already has.
void ExitWithParent();

} // namespace sim
