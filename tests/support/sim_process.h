// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Starts one of the simulators (z48sim, bootsim) as a child process for a test and talks to it.
//
//   testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2"}, /*withLog=*/true);
//   modbus_t *ctx = modbus_new_rtu(sim.LinkPath().c_str(), 9600, 'N', 8, 1);
//   EXPECT_EQ(sim.SendCommand("mains off"), "ok");
//
// It adds `--link <temp dir>/tty` (unless `args` hold `--device`) and `--exit-with-parent` (and
// `--log <temp dir>/log.jsonl` when asked), waits until the simulator prints its path, and removes
// the temp dir at the end. The destructor stops the child (SIGTERM, then SIGKILL after 5 s) and
// reaps it: no zombie, no stray process. Not thread-safe: use one instance from one thread, and
// create it on a thread that outlives it (the child is told to exit when the thread that started it
// ends).
class SimProcess {
public:
  // Throws std::runtime_error when the program cannot be started or exits (or stays silent for
  // 10 s) before printing its path; the message holds what it printed.
  SimProcess(const std::string &binary, const std::vector<std::string> &args, bool withLog = false);
  ~SimProcess();
  SimProcess(const SimProcess &) = delete;
  SimProcess &operator=(const SimProcess &) = delete;

  // The path to open as the serial port: the simulator's symbolic link to its pseudo-terminal,
  // or the device it was given; with --tcp / --rtu-tcp the URL it serves
  // (tcp://127.0.0.1:PORT).
  const std::string &LinkPath() const { return linkPath_; }
  // Sends one stdin command (e.g. "mains off") to z48sim and returns its acknowledgement line
  // ("ok" or "error: ..."), once the command has taken effect. Throws std::runtime_error when
  // no acknowledgement comes within 5 s.
  std::string SendCommand(const std::string &command);
  // True while the child has not exited.
  bool IsRunning();
  // Waits up to `timeout` for the child to exit by itself; returns its exit code (128 + signal
  // when killed by one), or nullopt if it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // SIGTERM and wait (SIGKILL after 5 s); returns the exit code as WaitForExit does. Does
  // nothing more once the child has exited.
  int Stop();
  // The request log's JSON lines so far (empty when started without a log), the model's event
  // lines left out.
  std::vector<std::string> ReadLog() const;
  // The model's event lines of the log so far ({"t_ms":..,"event":"load_on","unit":1}).
  std::vector<std::string> ReadEvents() const;
  // Everything the child printed on stdout after its path line, as far as it has arrived (the
  // acknowledgements of SendCommand excluded).
  std::string Output();

private:
  std::vector<std::string> ReadLines(bool events) const;
  void Drain(std::chrono::milliseconds wait);
  std::optional<std::string> NextLine(std::chrono::steady_clock::time_point deadline);
  void Reap(int status);
  // Stops the child, closes the pipes and removes the temp dir; safe to call twice.
  void Cleanup();

  int pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  std::optional<int> exitCode_;
  std::string dir_;
  std::string linkPath_;
  std::string logPath_;
  std::string pending_; // stdout bytes not yet split into lines
  std::string output_;  // lines not consumed as acknowledgements
};

} // namespace testsupport
