// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorder on a writer thread of its own, for an owner that must never wait on the disk (the
// panel's GUI thread): adding a row only appends it to the gathered batch under a short lock,
// and Tick hands the batch to the writer once a second without waiting. Opening the file, the
// writes, retention and the size limit all run on the writer, so a slow, stalled or locked file
// delays the history, never a poll, a key press or a repaint. The status comes back through the
// owner's post function.
//
//   recording::TRecorderThread recorder({.Path = path}, post);
//   recorder.OnStatus = [](const recording::TRecorderStatus &s) { ... }; // on the owner's thread
//   recorder.AddSample(sample);
//   recorder.Tick(now); // from the owner's one-second timer

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "recording/record_sink.h"
#include "recording/recorder.h"

namespace recording {

class TRecorderThread final : public TRecordSink {
public:
  using TPost = std::function<void(std::function<void()>)>;
  // Starts the writer, which opens (creating and migrating) the file, and waits up to
  // `openLimit` for that, so that whatever opens the same file next finds it ready; a slower
  // disk delays only the history. `post` runs a closure on the owner's thread; empty, OnStatus
  // is called on the writer thread.
  TRecorderThread(TRecorderOptions options, TPost post,
                  std::chrono::milliseconds openLimit = std::chrono::seconds(2));
  // Hands over what is gathered and waits for the writer to write it (at the program's end).
  ~TRecorderThread() override;
  TRecorderThread(const TRecorderThread &) = delete;
  TRecorderThread &operator=(const TRecorderThread &) = delete;

  void SetUnit(const TUnitRecord &unit) override;
  void AddSample(const TSample &sample) override;
  void AddEvent(const TEventRecord &event) override;
  void AddHealth(const THealthRecord &health) override;
  void AddParameterSnapshot(const TParameterSnapshot &snapshot) override;
  // Hands the gathered rows to the writer once a second has passed since the last hand-over.
  void Tick(std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) override;
  // Hands over now and waits up to `limit` for the write. Returns whether everything gathered
  // is in the file (false also when the writer is still busy after `limit`).
  bool Flush(std::chrono::milliseconds limit = std::chrono::seconds(5));

  // The last status the writer reported.
  TRecorderStatus Status() const;
  std::function<void(const TRecorderStatus &)> OnStatus;
  const std::string &Path() const { return path_; }
  // Batches handed over and not written yet (a stalled disk makes them pile up).
  std::size_t QueuedBatches() const;

private:
  struct TBatch {
    std::vector<TUnitRecord> Units;
    std::vector<TSample> Samples;
    std::vector<TEventRecord> Events;
    std::vector<THealthRecord> Health;
    std::vector<TParameterSnapshot> Parameters;
    std::chrono::system_clock::time_point Now{};
    bool Flush = false;
    std::uint64_t Number = 0;
  };
  std::uint64_t HandOver(std::chrono::system_clock::time_point now, bool flush); // under mutex_
  void Run(TRecorderOptions options);
  void Apply(TRecorder &recorder, TBatch &batch);
  void Report(const TRecorderStatus &status);

  const std::string path_;
  const TPost post_;
  // Posted closures may run after the destructor: they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  mutable std::mutex mutex_;
  std::condition_variable wake_;    // the writer: a batch or the end
  std::condition_variable written_; // a batch written (Flush), the file opened (constructor)
  TBatch gathering_;
  std::deque<TBatch> queue_;
  std::uint64_t handed_ = 0;
  std::uint64_t done_ = 0;
  bool lastFlushOk_ = false;
  bool stop_ = false;
  bool opened_ = false; // the writer's first open has been tried
  TRecorderStatus status_;
  std::chrono::system_clock::time_point lastHandOver_{};
  std::thread writer_; // last: starts once the rest is ready
};

} // namespace recording
