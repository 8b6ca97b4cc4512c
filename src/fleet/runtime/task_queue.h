// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The daemon's owner thread: other threads (the MQTT client, the line service, the signal
// watch) post closures; the owner runs them in the order posted. Ownership of what a closure
// carries travels with it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace fleet {

class TTaskQueue {
public:
  using TTask = std::function<void()>;
  // Thread-safe; never blocks on the owner.
  void Post(TTask task);
  // Runs every task posted so far, then waits up to `timeout` for more (running them as they
  // come) until the time is up or Quit was called. Returns false once Quit was called.
  bool RunFor(std::chrono::milliseconds timeout);
  // Makes RunFor return false; thread-safe.
  void Quit();
  // Drops what is still queued (the closures may refer to objects being destroyed).
  void Discard();

private:
  std::mutex Lock;
  std::condition_variable Wake;
  std::deque<TTask> Tasks;
  bool Quitting = false;
};

} // namespace fleet
