// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/runtime/task_queue.h"

namespace fleet {

// Hands closures from any thread to the one calling RunFor, with Tasks and Quitting guarded by
// Lock and Wake signalling a change to either. Quit leaves unrun tasks in the queue, and Discard
// removes them.
void TTaskQueue::Post(TTask task) {
  {
    std::lock_guard lock(Lock);
    Tasks.push_back(std::move(task));
  }
  Wake.notify_one();
}

bool TTaskQueue::RunFor(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(Lock);
  for (;;) {
    while (!Tasks.empty() && !Quitting) {
      TTask task = std::move(Tasks.front());
      Tasks.pop_front();
      // The lock is released while the task runs, so a task may itself call Post or Quit without
      // deadlocking.
      lock.unlock();
      task();
      lock.lock();
    }
    // Quitting wins over queued work: if the first of three tasks calls Quit, the other two stay
    // queued.
    if (Quitting)
      return false;
    if (!Wake.wait_until(lock, end, [&] { return !Tasks.empty() || Quitting; }))
      return true;
  }
}

void TTaskQueue::Quit() {
  {
    std::lock_guard lock(Lock);
    Quitting = true;
  }
  Wake.notify_all();
}

void TTaskQueue::Discard() {
  // Declared outside the locked block so that the closures are destroyed after the lock is
  // released; their destructors may then use the queue.
  std::deque<TTask> dropped;
  {
    std::lock_guard lock(Lock);
    dropped.swap(Tasks);
  }
}

} // namespace fleet
