// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/main_thread_dispatch.h"

namespace modbus {

// Hands closures from a worker thread to the main thread along two paths. Post passes them to the
// installed post function or, without one, to posted_, which ProcessMessages drains. RunAndWait
// queues a pointer to a request on its own stack in sync_ and sleeps until ServeSyncLocked has run
// it. mutex_ guards both queues and the done flags, changed_ wakes every kind of waiter, and
// closures run with the mutex released, so they may post again.
TMainThreadDispatch::TMainThreadDispatch()
    : alive_(std::make_shared<TMainThreadDispatch *>(this)) {}

TMainThreadDispatch::~TMainThreadDispatch() {
  alive_.reset();
}

void TMainThreadDispatch::SetPostFunction(TPostFunction post) {
  post_ = std::move(post);
}

void TMainThreadDispatch::Post(TClosure closure) {
  if (post_) {
    std::weak_ptr<TMainThreadDispatch *> alive = alive_;
    post_([alive, closure = std::move(closure)] {
      if (alive.lock())
        closure();
    });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(closure));
  }
  changed_.notify_all();
}

void TMainThreadDispatch::RunAndWait(TClosure closure) {
  TSyncRequest request;
  request.closure = std::move(closure);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the address is queued, so this stack frame must outlive the request; that is why the
    // wait below has no time-out.
    sync_.push_back(&request);
  }
  changed_.notify_all();
  if (post_) {
    std::weak_ptr<TMainThreadDispatch *> alive = alive_;
    try {
      post_([alive] {
        if (auto self = alive.lock())
          (*self)->ServeSync();
      });
    } catch (...) {
      // Without the nudge the request can still be served by ServeUntil (Close); it stays queued.
    }
  }
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return request.done; });
  if (request.error)
    std::rethrow_exception(request.error);
}

std::size_t TMainThreadDispatch::ServeSyncLocked(std::unique_lock<std::mutex> &lock) {
  std::size_t ran = 0;
  while (!sync_.empty()) {
    TSyncRequest *request = sync_.front();
    sync_.pop_front();
    lock.unlock();
    std::exception_ptr error;
    try {
      request->closure();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    // Error goes in before done, both under the mutex. After the lock is released the worker may
    // return and destroy the request, so nothing touches it later.
    request->error = error;
    request->done = true;
    ++ran;
    changed_.notify_all();
  }
  return ran;
}

void TMainThreadDispatch::ServeSync() {
  std::unique_lock<std::mutex> lock(mutex_);
  ServeSyncLocked(lock);
}

std::size_t TMainThreadDispatch::ProcessMessages(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wait.count() > 0)
    changed_.wait_for(lock, wait, [&] { return !posted_.empty() || !sync_.empty(); });
  std::size_t ran = ServeSyncLocked(lock);
  // Only what was queued on entry: a closure that posts again does not keep this call going.
  std::size_t pending = posted_.size();
  while (pending-- > 0 && !posted_.empty()) {
    TClosure closure = std::move(posted_.front());
    posted_.pop_front();
    lock.unlock();
    closure();
    ++ran;
    lock.lock();
    ran += ServeSyncLocked(lock);
  }
  return ran;
}

void TMainThreadDispatch::ServeUntil(const std::function<bool()> &done) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return done() || !sync_.empty(); });
    // Requests go before done: one still queued is run first, so its worker is not left blocked.
    if (sync_.empty())
      return;
    ServeSyncLocked(lock);
  }
}

// Passing through the mutex orders the notify after a waiter's condition check, so the wake-up
// cannot fall between that check and its sleep.
void TMainThreadDispatch::Wake() {
  { std::lock_guard<std::mutex> lock(mutex_); }
  changed_.notify_all();
}

} // namespace modbus
