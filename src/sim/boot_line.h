// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/line_format.h"
#include "sim/stop_signal.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The boot loader's byte I/O on its line. With pacing, every byte costs one character time in
// each direction: a received byte is handed out only when it would have finished arriving
// (one character time after the previous one at the earliest), and sent bytes go out one
// character time apart.
class BootLine {
public:
  using Clock = std::chrono::steady_clock;

  // `commandFd` (-1: none) carries operator commands, one a line: "restart" makes the next
  // Read give nothing and RestartPending() true, as a controller reset would. Each command is
  // answered on stdout with "ok" or "error: <why>".
  BootLine(int fd, LineFormat format, bool pace, StopSignal &stop, int commandFd = -1);

  // Sends `bytes`. Throws std::runtime_error when the line fails; returns false on a stop.
  bool Write(const std::vector<uint8_t> &bytes);
  bool Write(const std::string &text) {
    return Write(std::vector<uint8_t>(text.begin(), text.end()));
  }
  // The next received byte, or nullopt when `deadline` passes (or a stop comes) first.
  std::optional<uint8_t> Read(Clock::time_point deadline);
  // Discards what arrives until the line has been quiet for `quiet` (or `deadline` passes).
  void DrainUntilQuiet(std::chrono::milliseconds quiet, Clock::time_point deadline);
  bool Stopped() { return stop_.Check(); }
  // A "restart" arrived and has not been taken yet; Read gives nothing meanwhile.
  bool RestartPending() const { return restart_; }
  // Takes the pending restart: the received bytes not yet read are forgotten.
  void TakeRestart();

private:
  // Reads what the descriptor has, waiting up to `deadline`; false when nothing came.
  bool Fill(Clock::time_point deadline);
  // Reads the waiting commands and acts on the complete lines.
  void ReadCommands();

  int fd_;
  LineFormat format_;
  bool pace_;
  StopSignal &stop_;
  int commandFd_;
  std::string commandText_; // a command line not yet complete
  bool restart_ = false;
  struct Arrival {
    uint8_t byte;
    Clock::time_point at; // when it has finished arriving on a paced line
  };
  std::deque<Arrival> received_;
  Clock::time_point lastArrival_{};
};

} // namespace sim
