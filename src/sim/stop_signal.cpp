// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/stop_signal.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace sim {

StopSignal::StopSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  // A peer that closes a pipe we write to (stdout, the log) must not kill us mid-reply.
  std::signal(SIGPIPE, SIG_IGN);
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0)
    throw std::runtime_error("cannot watch for signals");
}

StopSignal::~StopSignal() {
  if (fd_ >= 0)
    ::close(fd_);
}

bool StopSignal::Check() {
  signalfd_siginfo info{};
  while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
    stopped_ = true;
  return stopped_;
}

bool StopSignal::SleepUntil(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  while (!Check()) {
    auto left = duration_cast<microseconds>(deadline - steady_clock::now()).count();
    if (left <= 0)
      return true;
    // Sub-millisecond waits (character pacing) sleep precisely; longer ones stay interruptible.
    if (left < 2000) {
      timespec ts{0, static_cast<long>(left) * 1000};
      nanosleep(&ts, nullptr);
      continue;
    }
    pollfd p{fd_, POLLIN, 0};
    poll(&p, 1, static_cast<int>(left / 1000));
  }
  return false;
}

void ExitWithParent() {
  pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have gone between fork and prctl; then we were re-parented already.
  if (getppid() != parent)
    std::exit(0);
}

} // namespace sim
