// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recorder_thread.h"

#include <utility>

namespace recording {

using std::chrono::system_clock;

// The options are moved into the thread's closure, so path_ has to be copied first. Members are
// initialised in declaration order, which puts path_ first and writer_ last, when the mutex, queue
// and flags that Run uses already exist.
TRecorderThread::TRecorderThread(TRecorderOptions options, TPost post,
                                 std::chrono::milliseconds openLimit)
    : path_(options.Path), post_(std::move(post)),
      writer_([this, options = std::move(options)]() mutable { Run(std::move(options)); }) {
  std::unique_lock lock(mutex_);
  // The predicate covers a writer that opened the file before this wait began. Running out of time
  // is no error: Run carries on and rows queue up meanwhile.
  written_.wait_for(lock, openLimit, [this] { return opened_; });
}

// Clearing the flag first makes status closures that are still waiting on the owner's thread skip
// OnStatus. The last batch is queued before stop_ is set, and Run leaves only with an empty queue,
// so older batches are worked through too.
TRecorderThread::~TRecorderThread() {
  *alive_ = false;
  {
    std::lock_guard lock(mutex_);
    HandOver(system_clock::now(), true);
    stop_ = true;
  }
  wake_.notify_one();
  // The join has to happen outside the lock, because Run needs mutex_ to take the remaining
  // batches.
  writer_.join();
}

void TRecorderThread::SetUnit(const TUnitRecord &unit) {
  std::lock_guard lock(mutex_);
  gathering_.Units.push_back(unit);
}
void TRecorderThread::AddSample(const TSample &sample) {
  std::lock_guard lock(mutex_);
  gathering_.Samples.push_back(sample);
}
void TRecorderThread::AddEvent(const TEventRecord &event) {
  std::lock_guard lock(mutex_);
  gathering_.Events.push_back(event);
}
void TRecorderThread::AddHealth(const THealthRecord &health) {
  std::lock_guard lock(mutex_);
  gathering_.Health.push_back(health);
}
void TRecorderThread::AddParameterSnapshot(const TParameterSnapshot &snapshot) {
  std::lock_guard lock(mutex_);
  gathering_.Parameters.push_back(snapshot);
}

// Numbers start at 1, so done_ at 0 means that no batch is finished. The number is what Flush
// waits for.
std::uint64_t TRecorderThread::HandOver(system_clock::time_point now, bool flush) {
  lastHandOver_ = now;
  gathering_.Now = now;
  gathering_.Flush = flush;
  gathering_.Number = ++handed_;
  queue_.push_back(std::move(gathering_));
  // A moved-from batch has unspecified contents, so gathering starts again from a fresh one.
  gathering_ = TBatch{};
  return handed_;
}

void TRecorderThread::Tick(system_clock::time_point now) {
  {
    std::lock_guard lock(mutex_);
    if (now - lastHandOver_ < std::chrono::seconds(1))
      return;
    // A batch without rows is handed over as well, since it is what makes Run call the recorder's
    // own Tick, which drives retention and retries.
    HandOver(now, false);
  }
  wake_.notify_one();
}

bool TRecorderThread::Flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  const std::uint64_t number = HandOver(system_clock::now(), true);
  wake_.notify_one();
  if (!written_.wait_for(lock, limit, [&] { return done_ >= number; }))
    return false;
  // lastFlushOk_ belongs to the newest finished batch. If this call waited for 7 and wakes with
  // done_ at 8, that result is gone and the recorder's state answers instead.
  return done_ == number ? lastFlushOk_ : status_.State == TRecorderState::rsRecording;
}

TRecorderStatus TRecorderThread::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::size_t TRecorderThread::QueuedBatches() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// The lock is released before the callback, so OnStatus may call Status() without deadlocking.
void TRecorderThread::Report(const TRecorderStatus &status) {
  {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  if (!post_) {
    if (OnStatus)
      OnStatus(status);
    return;
  }
  // The closure holds its own copy of the status and only a weak reference to the flag; it must
  // not touch any member through this until the flag has been checked.
  post_([this, alive = std::weak_ptr<bool>(alive_), status] {
    // On the owner's thread, which is also where the destructor clears the flag.
    const auto flag = alive.lock();
    if (flag && *flag && OnStatus)
      OnStatus(status);
  });
}

void TRecorderThread::Apply(TRecorder &recorder, TBatch &batch) {
  for (const TUnitRecord &unit : batch.Units)
    recorder.SetUnit(unit);
  for (const TSample &sample : batch.Samples)
    recorder.AddSample(sample);
  for (const TEventRecord &event : batch.Events)
    recorder.AddEvent(event);
  for (const THealthRecord &health : batch.Health)
    recorder.AddHealth(health);
  for (const TParameterSnapshot &snapshot : batch.Parameters)
    recorder.AddParameterSnapshot(snapshot);
}

void TRecorderThread::Run(TRecorderOptions options) {
  // The recorder lives on this thread's stack and is used by no other thread, so calls to it need
  // no lock.
  TRecorder recorder(std::move(options));
  {
    std::lock_guard lock(mutex_);
    opened_ = true;
    status_ = recorder.Status();
  }
  written_.notify_all();
  recorder.OnStatus = [this](const TRecorderStatus &status) { Report(status); };
  // A file that failed to open has paused the recorder before OnStatus was set.
  if (recorder.Status().State == TRecorderState::rsPaused)
    Report(recorder.Status());
  for (;;) {
    TBatch batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty())
        return; // stop_, and everything handed over is written
      // Moving the batch out lets the lock go before the disk work, so adding rows and Tick are
      // not held up by a slow write.
      batch = std::move(queue_.front());
      queue_.pop_front();
    }
    Apply(recorder, batch);
    bool ok = true;
    if (batch.Flush)
      ok = recorder.Flush(batch.Now);
    else
      recorder.Tick(batch.Now);
    {
      std::lock_guard lock(mutex_);
      // The number and its result change under one lock, so Flush can't pair one batch's number
      // with another's result.
      done_ = batch.Number;
      lastFlushOk_ = ok;
      status_ = recorder.Status();
    }
    written_.notify_all();
  }
}

} // namespace recording
