// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A third-party peer a test starts (ser2net, socat, a Python server): its stdin is /dev/null,
// its output goes to `logPath` (may be empty: discarded), and it dies with the test process.
// The destructor sends SIGTERM (SIGKILL after 3 s) and reaps it.
class ChildProcess {
public:
  // Throws std::runtime_error when the program cannot be started.
  ChildProcess(const std::vector<std::string> &argv, const std::string &logPath = "");
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  bool IsRunning();
  void Stop();

private:
  int pid_ = -1;
};

// Returns a loopback TCP port that was free a moment ago (for a peer that takes its port on
// the command line).
int FreeLoopbackPort();
// Returns whether something accepts connections on 127.0.0.1:`port` within `timeoutMs`.
bool WaitForListener(int port, int timeoutMs);

} // namespace testsupport
