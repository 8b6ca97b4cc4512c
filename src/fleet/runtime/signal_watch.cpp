// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/runtime/signal_watch.h"

#include <pthread.h>
#include <signal.h>

namespace fleet {

namespace {
// SIGUSR2 only wakes the watch for its own end.
sigset_t WatchedSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGUSR2);
  return set;
}
} // namespace

// Blocks SIGUSR2 as well: sigwait needs its signals blocked, and an unblocked SIGUSR2 would end
// the process by default.
void TSignalWatch::BlockSignals() {
  const sigset_t set = WatchedSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TSignalWatch::TSignalWatch(std::function<void(int)> onSignal) {
  Thread = std::thread([onSignal = std::move(onSignal)] {
    const sigset_t set = WatchedSet();
    for (;;) {
      int sig = 0;
      // On an error sig holds no signal, so the wait is simply repeated.
      if (sigwait(&set, &sig) != 0)
        continue;
      if (sig == SIGUSR2)
        return;
      onSignal(sig);
    }
  });
}

TSignalWatch::~TSignalWatch() {
  // Directed at the watch thread alone. If that thread has not reached sigwait yet, the blocked
  // signal stays pending and is taken there, so the join still ends.
  pthread_kill(Thread.native_handle(), SIGUSR2);
  Thread.join();
}

} // namespace fleet
