// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real programs the fleet tests run against: mosquitto (with its own configuration in a
// temporary folder, on a free loopback port), mosquitto_sub/_pub, Prometheus, and any child
// process (the daemon). Each child dies with the test (PR_SET_PDEATHSIG) and is reaped.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fleettest {

// A loopback TCP port free at the time of the call.
int FreePort();

// A new temporary folder, removed with everything in it by the destructor.
class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir &) = delete;
  TTempDir &operator=(const TTempDir &) = delete;
  const std::string &Path() const { return Dir; }
  // Writes `text` to Path()/name with `mode`; returns the full path.
  std::string Write(const std::string &name, const std::string &text, unsigned mode = 0644) const;

private:
  std::string Dir;
};

// A child process, its stdout and stderr into `logFile`.
class TChild {
public:
  TChild(const std::vector<std::string> &argv, const std::string &logFile);
  ~TChild();
  TChild(const TChild &) = delete;
  TChild &operator=(const TChild &) = delete;
  void Signal(int sig);
  // Waits for the exit; returns the exit code (128 + signal), or -1 after `timeout`.
  int Wait(std::chrono::milliseconds timeout);
  bool Running();
  int Pid() const { return PidValue; }

private:
  int PidValue = -1;
  int Status = -1;
  bool Reaped = false;
};

// Runs a program to its end (killed after `timeout`); returns its exit code and stdout.
struct TRun {
  int Code = -1;
  std::string Out;
};
TRun Run(const std::vector<std::string> &argv, std::chrono::milliseconds timeout);

// Reads a file whole ("" when missing).
std::string ReadFile(const std::string &path);

// Waits until `pred` holds, polling every 50 ms; returns whether it did within `timeout`.
template <class P> bool WaitFor(P pred, std::chrono::milliseconds timeout);

// A real mosquitto on 127.0.0.1. `extra` is appended to its listener configuration (users,
// ACL, TLS lines); the folder holds its files.
class TBroker {
public:
  explicit TBroker(std::string extra = "allow_anonymous true\n");
  ~TBroker();
  void Start(); // (re)starts on the same port; waits until it accepts connections
  void Stop();
  int Port() const { return PortValue; }
  const TTempDir &Dir() const { return Folder; }

private:
  TTempDir Folder;
  std::string Extra;
  int PortValue;
  std::unique_ptr<TChild> Process;
};

// mosquitto_sub collecting "topic payload" lines in the background into a file.
class TSubscriber {
public:
  TSubscriber(int port, const std::vector<std::string> &topics,
              const std::vector<std::string> &extraArgs = {});
  std::vector<std::string> Lines() const;
  // Waits until a line satisfies `pred`; returns it, or "" after `timeout`.
  std::string WaitLine(const std::function<bool(const std::string &)> &pred,
                       std::chrono::milliseconds timeout) const;

private:
  TTempDir Folder;
  std::string LogPath;
  std::unique_ptr<TChild> Process;
};

// The retained messages under `topic` (a pattern), as "topic payload" lines.
std::vector<std::string> Retained(int port, const std::string &topic,
                                  const std::vector<std::string> &extraArgs = {});

} // namespace fleettest

template <class P> bool fleettest::WaitFor(P pred, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
