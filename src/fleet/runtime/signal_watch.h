// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP as ordinary events: blocked in every thread (call before starting
// any) and taken by one thread with sigwait, which hands each to the owner's queue. No work
// happens in a signal handler.

#include <functional>
#include <thread>

namespace fleet {

class TSignalWatch {
public:
  // Blocks the three signals in the calling thread (and so in every thread started after).
  static void BlockSignals();
  // `onSignal` runs on the watch thread; it should only post.
  explicit TSignalWatch(std::function<void(int)> onSignal);
  // Stops the watch thread.
  ~TSignalWatch();

private:
  std::thread Thread;
};

} // namespace fleet
