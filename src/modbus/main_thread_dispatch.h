// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand-over from the transaction thread to the main thread: closures posted in order (the
// finished transactions and frame copies), and closures the worker runs in the main thread and
// waits for (showing an error, the server-mode dispatch).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace modbus {

using TClosure = std::function<void()>;
// Queues a closure to run on the main thread, in the order posted; may be called from any thread.
// A Qt program passes one that queues onto its event loop.
using TPostFunction = std::function<void(TClosure)>;

// Lets a move-only payload (a transaction, a frame copy) travel inside a copyable closure: the
// copies share one holder, Take hands the payload out once, and a closure that is dropped
// without running frees it with the last copy.
template <typename T> class THandOver {
public:
  explicit THandOver(std::unique_ptr<T> payload)
      : holder_(std::make_shared<std::unique_ptr<T>>(std::move(payload))) {}
  // Returns the payload; empty after the first call.
  std::unique_ptr<T> Take() const { return std::move(*holder_); }

private:
  std::shared_ptr<std::unique_ptr<T>> holder_;
};

class TMainThreadDispatch {
public:
  TMainThreadDispatch();
  // Closures still queued are freed; posted ones that run later do nothing.
  ~TMainThreadDispatch();
  TMainThreadDispatch(const TMainThreadDispatch &) = delete;
  TMainThreadDispatch &operator=(const TMainThreadDispatch &) = delete;

  // Main thread, while no worker uses this dispatch. An empty function selects the default
  // queue, which ProcessMessages drains.
  void SetPostFunction(TPostFunction post);

  // Any thread: queues `closure` for the main thread, after everything posted before it. The
  // closure does nothing if it runs after this dispatch was destroyed. Raises what the post
  // function raises (std::bad_alloc for the default queue).
  void Post(TClosure closure);

  // Worker thread: runs `closure` in the main thread and returns after it ran; an exception it
  // raised is raised again here. The main thread serves it from its event loop (through the
  // post function), from ProcessMessages, or from ServeUntil.
  void RunAndWait(TClosure closure);

  // Main thread: runs the run-and-wait requests waiting and every closure of the default queue,
  // in order; when none is there, first waits up to `wait` for one. Returns how many ran.
  // Raises what a posted closure raises (the rest stay queued).
  std::size_t ProcessMessages(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

  // Main thread: blocks until `done` returns true, running run-and-wait requests meanwhile, so a
  // worker that waits for the main thread can still reach its end. `done` is evaluated under
  // this dispatch's lock; whoever makes it true calls Wake afterwards.
  void ServeUntil(const std::function<bool()> &done);
  // Any thread: makes ServeUntil and ProcessMessages look at their conditions again.
  void Wake();

private:
  struct TSyncRequest {
    TClosure closure;
    bool done = false;
    std::exception_ptr error;
  };

  // Runs the waiting run-and-wait requests; called with `lock` held, returns with it held.
  std::size_t ServeSyncLocked(std::unique_lock<std::mutex> &lock);
  // Main-thread half of a nudge posted through the post function.
  void ServeSync();

  TPostFunction post_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TClosure> posted_; // default queue only
  std::deque<TSyncRequest *> sync_;
  // Closures handed to the post function hold this weakly: once the dispatch is gone they do
  // nothing, even if the event loop runs them later.
  std::shared_ptr<TMainThreadDispatch *> alive_;
};

} // namespace modbus
