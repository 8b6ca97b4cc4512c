// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/controller.h"
#include "sim/line_faults.h"
#include "sim/network_listener.h"
#include "sim/parameter_store.h"
#include "sim/request_log.h"
#include "sim/rtu_framer.h"
#include "sim/sim_command.h"
#include "sim/stop_signal.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

struct ControllerLineSettings {
  std::vector<uint8_t> addresses{1};
  LineFormat format;
  FaultSettings faults;
  uint64_t seed = 1;
  double timeScale = 1; // simulated seconds per real second
  int initialAlarm = 0;
  int writeException = 0; // nonzero: parameter writes answered with this exception
  std::string statePath;  // empty: parameters are not kept
  std::string logPath;    // empty: no request log
  // The line is our pseudo-terminal: the master's settings are read from it and its bytes go
  // through a receiver at our format (a real device's UART does that itself).
  bool modelUart = false;
  // Nonzero: a second controller answers at this address too, and their replies collide.
  uint8_t duplicate = 0;
};

// The controllers of one line and the loop that serves them: it blocks in poll() on the line,
// stdin and the stop signal, advances the generator models by the time that has passed, and
// answers each complete request.
class ControllerLine {
public:
  // Throws std::runtime_error (damaged state file, log not writable, ...).
  ControllerLine(int lineFd, const ControllerLineSettings &settings, StopSignal &stop);

  // Serves the clients `listener` accepts instead of one line (the line given to the
  // constructor is then -1): RTU frames over the socket, or Modbus TCP frames when `mbap`. A
  // client that connects while another is served takes its place, as a panel reconnecting
  // after a reset would. Call before Run.
  void ServeNetwork(NetworkListener *listener, bool mbap);

  // Runs until a stop signal or "quit". Returns 0, or 1 when the line failed.
  int Run();

private:
  using Clock = std::chrono::steady_clock;

  void AdvanceModels();
  // Logs the events of the models since the last call: those of an advance over the span it
  // covered, those of a command or key press at `now`.
  void LogEvents(Clock::time_point from, double span, Clock::time_point now);
  void ServeFrame(const RtuFramer::Frame &frame, Clock::time_point firstByte);
  // The controllers' replies to an RTU request (none, or one per controller that answers),
  // parameters saved when changed.
  std::vector<std::vector<uint8_t>> RepliesTo(const std::vector<uint8_t> &request);
  std::vector<uint8_t> ReplyTo(const std::vector<uint8_t> &request);
  // What our receiver makes of the master's `raw` bytes (nothing lost when the formats agree).
  std::vector<uint8_t> HearLine(const uint8_t *raw, size_t size, Clock::time_point firstByte);
  // The bytes read from a network client: RTU frames or MBAP frames.
  void ServeMbap(Clock::time_point firstByte);
  void AnswerOnLine(const std::vector<uint8_t> &request, Clock::time_point firstByte,
                    std::vector<uint8_t> reply, const std::vector<uint8_t> &collider = {});
  void AcceptClient();
  void DropClient();
  void ReadCommands();
  // Executes one stdin line and returns the acknowledgement ("ok" or "error: ...").
  std::string Execute(const std::string &line);
  void SaveParameters();

  int fd_;
  ControllerLineSettings settings_;
  StopSignal &stop_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  ModbusResponder responder_;
  LineFaults faults_;
  // Controllers told `mute on`: they hear the line but never answer, the others go on.
  std::set<uint8_t> silentUnits_;
  RequestLog log_;
  std::optional<ParameterStore> store_;
  RtuFramer framer_;
  NetworkListener *listener_ = nullptr;
  bool mbap_ = false;
  MbapStream mbapStream_;
  Clock::time_point lastAdvance_;
  std::string commandBuffer_;
  bool stdinOpen_ = true;
  bool quit_ = false;
};

} // namespace sim
