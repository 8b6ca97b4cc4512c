// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder on its writer thread: the owner's calls never wait for the file, everything
// handed over reaches it, and the status comes back through the owner's post function, in order.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "recording/history_reader.h"
#include "recording/recorder_thread.h"
#include "recording/schema.h"
#include "recording/sqlite_db.h"
#include "temp_dir.h"

namespace {

using namespace recording;
using namespace std::chrono_literals;
using std::chrono::system_clock;

constexpr std::int64_t kT0 = 29433333LL * 60000; // a whole minute, Unix ms

system_clock::time_point At(std::int64_t ms) {
  return system_clock::time_point(std::chrono::milliseconds(ms));
}

TSample MakeSample(std::uint8_t unit, std::int64_t t) {
  TSample s;
  s.Unit = unit;
  s.TimeMs = t;
  for (std::size_t c = 0; c < kChannelCount; ++c)
    s.Values[c] = static_cast<std::int64_t>((t / 1000 + static_cast<std::int64_t>(c)) % 400);
  return s;
}

// The owner's event loop: closures posted from the writer wait here until the test runs them.
struct TOwnerLoop {
  std::mutex Mutex;
  std::deque<std::function<void()>> Posted;
  TRecorderThread::TPost Post() {
    return [this](std::function<void()> f) {
      std::lock_guard lock(Mutex);
      Posted.push_back(std::move(f));
    };
  }
  void RunPosted() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard lock(Mutex);
      now.swap(Posted);
    }
    for (auto &f : now)
      f();
  }
};

TEST(RecorderThreadTest, EverySecondsBatchReachesTheFileAndTheDestructorWritesTheRest) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  {
    TOwnerLoop loop;
    TRecorderThread recorder({.Path = path}, loop.Post());
    EXPECT_EQ(recorder.Path(), path);
    recorder.SetUnit({1, "G1"});
    for (int s = 0; s < 3; ++s) {
      recorder.AddSample(MakeSample(1, kT0 + s * 1000));
      recorder.Tick(At(kT0 + s * 1000));
    }
    recorder.AddEvent({kT0 + 2500, 1, "mains_failed", 0, 0, ""});
    ASSERT_TRUE(recorder.Flush());
    THistoryReader reader(path);
    EXPECT_EQ(reader.Samples(1, kT0, kT0 + 5000).size(), 3u);
    EXPECT_EQ(reader.Events(1, kT0, kT0 + 5000).size(), 1u);
    // Gathered after the last hand-over: written by the destructor.
    recorder.AddSample(MakeSample(1, kT0 + 3000));
  }
  EXPECT_EQ(THistoryReader(path).Samples(1, kT0, kT0 + 5000).size(), 4u);
}

TEST(RecorderThreadTest, ALockedFileNeverHoldsTheOwnerAndTheStatusComesThroughItsLoop) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  TOwnerLoop loop;
  TRecorderThread recorder({.Path = path, .RetryInterval = 0ms}, loop.Post());
  std::vector<TRecorderState> told;
  recorder.OnStatus = [&](const TRecorderStatus &s) { told.push_back(s.State); };
  ASSERT_TRUE(recorder.Flush()); // the file exists and is open before another takes its lock
  // The next whole minute: after the hand-over Flush just made.
  const std::int64_t t0 =
      std::chrono::duration_cast<std::chrono::milliseconds>(
          system_clock::now().time_since_epoch()).count() / 60000 * 60000 + 60000;
  {
    TDatabase other(path, TDatabase::TMode::dmReadWriteCreate);
    other.Execute("BEGIN EXCLUSIVE");
    // Each call returns while the writer fails on the lock and retries: ten seconds of polls,
    // none written, never wait for the file.
    for (int s = 0; s < 10; ++s) {
      recorder.AddSample(MakeSample(1, t0 + s * 1000));
      recorder.Tick(At(t0 + s * 1000));
    }
    for (int i = 0; i < 1000 && recorder.Status().State != TRecorderState::rsPaused; ++i)
      std::this_thread::sleep_for(10ms);
    EXPECT_EQ(recorder.Status().State, TRecorderState::rsPaused);
    EXPECT_EQ(recorder.Status().SqliteCode & 0xFF, SQLITE_BUSY);
    EXPECT_TRUE(told.empty()) << "the status is told on the owner's loop, not the writer";
    loop.RunPosted();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), TRecorderState::rsPaused);
    other.Execute("ROLLBACK");
  }
  ASSERT_TRUE(recorder.Flush(30s));
  loop.RunPosted();
  EXPECT_EQ(told.back(), TRecorderState::rsRecording);
  EXPECT_EQ(recorder.QueuedBatches(), 0u);
  EXPECT_EQ(THistoryReader(path).Samples(1, t0, t0 + 60000).size(), 10u);
}

TEST(RecorderThreadTest, AStatusPostedAfterTheRecorderIsGoneIsDropped) {
  recordingtest::TempDir dir;
  TOwnerLoop loop;
  bool called = false;
  {
    // A folder where the file should be: the open fails and the writer posts the pause.
    TRecorderThread recorder({.Path = dir.File("")}, loop.Post());
    recorder.OnStatus = [&](const TRecorderStatus &) { called = true; };
    EXPECT_FALSE(recorder.Flush());
  }
  loop.RunPosted(); // after the destructor: must not touch the recorder
  EXPECT_FALSE(called);
}

// The writer opens a new file while another part of the program (the operations log) migrates
// it too: only one of them may create the tables, neither fails.
TEST(RecorderThreadTest, TwoOpenersOfANewFileAtOnceBothFindItsTables) {
  for (int round = 0; round < 20; ++round) {
    recordingtest::TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    // An empty file already in WAL mode: the race is the tables' creation.
    TDatabase(path, TDatabase::TMode::dmReadWriteCreate).Execute("PRAGMA journal_mode=WAL");
    std::string failure;
    std::thread other([&] {
      try {
        TDatabase db(path, TDatabase::TMode::dmReadWriteCreate);
        db.SetBusyTimeout(2000);
        MigrateSchema(db);
      } catch (const std::exception &e) {
        failure = e.what();
      }
    });
    TRecorderThread recorder({.Path = path}, {});
    other.join();
    EXPECT_EQ(failure, "") << "round " << round;
    EXPECT_TRUE(recorder.Flush()) << recorder.Status().Reason;
  }
}

} // namespace
