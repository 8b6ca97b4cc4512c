// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writing side of the recording. Rows are gathered in memory and written in one
// transaction per second (Tick); retention and the size limit run once a minute. A full disk, a
// locked or damaged file never raises to the caller: the recorder pauses, says so through
// OnStatus, keeps what it gathered (up to kMaxPending rows) and tries again every RetryInterval.
//
//   recording::TRecorder recorder({.Path = recording::DefaultDatabasePath()});
//   recorder.OnStatus = [](const recording::TRecorderStatus &s) { ... };
//   recorder.AddSample(sample);
//   recorder.Tick(now); // from the owner's one-second timer

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "recording/minute_aggregator.h"
#include "recording/record_sink.h"
#include "recording/records.h"
#include "recording/sample.h"
#include "recording/sample_block.h"

namespace recording {

class TDatabase;
class TWriteStatements;

struct TRecorderOptions {
  std::string Path;                           // the database file; its folder is created
  std::uint64_t SizeLimitBytes = 1ull << 30;  // pages in use; oldest samples go first
  std::chrono::hours FullResolution{24 * 30}; // samples older than this are dropped
  std::chrono::milliseconds RetryInterval{10000};
};

enum class TRecorderState : std::uint8_t {
  rsRecording,
  rsPaused, // a write or the open failed; Reason says why, rows wait in memory
};

struct TRecorderStatus {
  TRecorderState State = TRecorderState::rsRecording;
  std::string Reason;            // empty while recording; e.g. "database or disk is full"
  int SqliteCode = 0;            // SQLite's extended code of the failure
  std::uint64_t DroppedRows = 0; // rows lost because the pause outlasted kMaxPending
};

inline constexpr std::size_t kMaxPending = 100000;

class TRecorder final : public TRecordSink {
public:
  // Opens (creating and migrating) the file; a failure pauses the recorder instead of raising.
  explicit TRecorder(TRecorderOptions options);
  // Writes what is still gathered (a failure is dropped silently).
  ~TRecorder() override;
  TRecorder(const TRecorder &) = delete;
  TRecorder &operator=(const TRecorder &) = delete;

  // Each only gathers the row; nothing touches the file before Tick or Flush.
  void SetUnit(const TUnitRecord &unit) override;
  void AddSample(const TSample &sample) override; // also feeds its minute's aggregate
  void AddEvent(const TEventRecord &event) override;
  void AddHealth(const THealthRecord &health) override;
  void AddParameterSnapshot(const TParameterSnapshot &snapshot) override;

  // Writes the gathered rows once a second has passed since the last write (or a paused
  // recorder's retry is due); once a minute also applies retention and the size limit.
  void Tick(std::chrono::system_clock::time_point now = std::chrono::system_clock::now()) override;
  // Writes now. Returns whether everything gathered is in the file.
  bool Flush(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // Drops samples older than FullResolution and, above SizeLimitBytes, the oldest samples
  // until the pages in use fit. Returns the samples deleted. Raises nothing (pauses instead).
  std::int64_t ApplyRetention(std::chrono::system_clock::time_point now);

  const TRecorderStatus &Status() const { return status_; }
  std::function<void(const TRecorderStatus &)> OnStatus;
  const std::string &Path() const { return options_.Path; }
  std::size_t PendingRows() const;

private:
  bool Open();
  void Close();
  void Write();
  void Pause(int code, const std::string &reason);
  void Resume();
  void SetAsideDamagedFile();
  void TrimPending();

  TRecorderOptions options_;
  TRecorderStatus status_;
  std::unique_ptr<TDatabase> db_;
  std::unique_ptr<TWriteStatements> statements_;
  std::map<std::uint8_t, TUnitRecord> units_;
  std::vector<TUnitRecord> pendingUnits_;
  std::vector<TSample> samples_;                // gathered, not yet in the file
  std::map<std::uint8_t, TSampleBlock> blocks_; // each unit's latest block in the file
  std::vector<TEventRecord> events_;
  std::vector<THealthRecord> health_;
  std::vector<TParameterSnapshot> parameters_;
  std::map<std::uint8_t, TMinuteAggregator> minutes_; // the minute each unit is in
  std::vector<TAggregate> aggregates_;                // minutes to upsert at the next write
  std::chrono::system_clock::time_point lastWrite_{};
  std::chrono::system_clock::time_point lastRetention_{};
  std::chrono::system_clock::time_point retryAt_{};
};

} // namespace recording
