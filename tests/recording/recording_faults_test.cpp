// SPDX-License-Identifier: GPL-3.0-or-later
// Real SQLite files in the ways they really go wrong: a writer killed mid-batch, another program
// holding the lock, a file that is not a database, an older and a newer schema, the size limit.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "recording/history_reader.h"
#include "recording/recorder.h"
#include "recording/schema.h"
#include "recording/sqlite_db.h"
#include "temp_dir.h"

namespace {

using namespace recording;
using namespace std::chrono_literals;
using std::chrono::system_clock;

// Puts the recorder in front of real SQLite files that are locked, damaged, of another schema
// version or too large, and checks both its status and what a separate connection finds
// afterwards. Rows are added first and reach the file on Flush or Tick; after a failure they stay
// queued and go in with a later attempt. Time is passed in as kT0 plus an offset, so days go by
// without waiting. Starting on a whole minute puts kT0 to kT0 + 59999 into one aggregate.
constexpr std::int64_t kT0 = 29433333LL * 60000; // a whole minute, Unix ms

system_clock::time_point At(std::int64_t ms) {
  return system_clock::time_point(std::chrono::milliseconds(ms));
}

// Values depend on time and channel alone: each second adds 1 to all channels, wrapping from 399
// to 0. At kT0 channel 0 holds 380 and channel 1 holds 381.
TSample MakeSample(std::uint8_t unit, std::int64_t t) {
  TSample s;
  s.Unit = unit;
  s.TimeMs = t;
  for (std::size_t c = 0; c < kChannelCount; ++c)
    s.Values[c] = static_cast<std::int64_t>((t / 1000 + static_cast<std::int64_t>(c)) % 400);
  return s;
}

std::string IntegrityCheck(const std::string &path) {
  TDatabase db(path, TDatabase::TMode::dmReadOnly);
  return db.QueryText("PRAGMA integrity_check").value_or("");
}

TEST(RecordingFaultsTest, KilledWhileWritingLeavesAnIntactFileWithEveryCommittedBatch) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // The fork comes before any database is opened, since a SQLite connection must not be carried
  // into a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    TRecorder recorder({.Path = path});
    for (std::int64_t second = 0;; ++second) {
      for (std::uint8_t unit = 1; unit <= 5; ++unit)
        recorder.AddSample(MakeSample(unit, kT0 + second * 1000));
      // Only a successful Flush sends a byte, so the bytes in the pipe never exceed the committed
      // batches.
      if (recorder.Flush(At(kT0 + second * 1000))) {
        const char tick = 1;
        // _exit ends the child without running exit handlers or returning into the test framework.
        if (write(pipeFds[1], &tick, 1) != 1)
          _exit(2);
      }
    }
  }
  // While the parent holds a write end too, read would wait for ever after a child's early death
  // instead of returning 0.
  close(pipeFds[1]);
  // Let it commit 200 batches, then kill it wherever it is.
  int committed = 0;
  char buffer[64];
  while (committed < 200) {
    // One read may return many ticks, each standing for one batch, so the bytes returned are added
    // rather than the reads.
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    committed += static_cast<int>(n);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(IntegrityCheck(path), "ok");
  THistoryReader reader(path);
  // At least 200, not exactly: the child may have committed more before the signal arrived. Each
  // batch holds one sample per unit.
  for (std::uint8_t unit = 1; unit <= 5; ++unit)
    EXPECT_GE(reader.Samples(unit, kT0, kT0 + 86400000).size(), 200u);
  // And the recorder goes on with the file.
  TRecorder again({.Path = path});
  again.AddSample(MakeSample(1, kT0 + 86300000));
  EXPECT_TRUE(again.Flush(At(kT0 + 86300000)));
}

TEST(RecordingFaultsTest, ALockedFilePausesTheRecorderWhichResumesWithEverythingItGathered) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  // With no retry interval, the next Flush or Tick tries at once.
  TRecorder recorder({.Path = path, .RetryInterval = 0ms});
  std::vector<TRecorderStatus> told;
  recorder.OnStatus = [&](const TRecorderStatus &s) { told.push_back(s); };
  {
    TDatabase other(path, TDatabase::TMode::dmReadWriteCreate);
    // Holds the write lock, so the recorder's own transaction meets SQLITE_BUSY.
    other.Execute("BEGIN EXCLUSIVE");
    recorder.AddSample(MakeSample(1, kT0));
    recorder.AddEvent({kT0, 1, "mains_failed", 0, 0, ""});
    EXPECT_FALSE(recorder.Flush(At(kT0)));
    EXPECT_EQ(recorder.Status().State, TRecorderState::rsPaused);
    // The low byte is the primary result code; an extended code such as 517 still gives 5,
    // SQLITE_BUSY.
    EXPECT_EQ(recorder.Status().SqliteCode & 0xFF, SQLITE_BUSY);
    EXPECT_EQ(recorder.Status().Reason, "database is locked");
    recorder.AddSample(MakeSample(1, kT0 + 1000));
    other.Execute("ROLLBACK");
  }
  // No Flush here: the timer's Tick alone has to notice that the lock is gone.
  recorder.Tick(At(kT0 + 2000));
  EXPECT_EQ(recorder.Status().State, TRecorderState::rsRecording);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].State, TRecorderState::rsPaused);
  EXPECT_EQ(told[1].State, TRecorderState::rsRecording);
  THistoryReader reader(path);
  EXPECT_EQ(reader.Samples(1, kT0, kT0 + 5000).size(), 2u);
  EXPECT_EQ(reader.Events(1, kT0, kT0 + 5000).size(), 1u);
}

TEST(RecordingFaultsTest, ABatchThatFailsOnAGrowingBlockIsWrittenOnceWhenTheFileIsFree) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  TRecorder recorder({.Path = path, .RetryInterval = 0ms});
  // This commits the first block, which the failing batch then tries to extend.
  recorder.AddSample(MakeSample(1, kT0));
  ASSERT_TRUE(recorder.Flush(At(kT0)));
  {
    TDatabase other(path, TDatabase::TMode::dmReadWriteCreate);
    other.Execute("BEGIN EXCLUSIVE");
    recorder.AddSample(MakeSample(1, kT0 + 1000));
    EXPECT_FALSE(recorder.Flush(At(kT0 + 1000)));
    other.Execute("ROLLBACK");
  }
  recorder.AddSample(MakeSample(1, kT0 + 2000));
  ASSERT_TRUE(recorder.Flush(At(kT0 + 2000)));
  THistoryReader reader(path);
  const auto samples = reader.Samples(1, kT0, kT0 + 60000);
  // Three samples show that the one from the failed batch was neither lost nor written twice.
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[2].TimeMs, kT0 + 2000);
  TDatabase db(path, TDatabase::TMode::dmReadOnly);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM samples"), 1); // the one block, grown
}

TEST(RecordingFaultsTest, AFileThatIsNoDatabaseIsSetAsideAndANewOneStarted) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  // The temporary stream closes at the end of the statement, so all 8192 bytes are in the file
  // before the recorder opens it.
  std::ofstream(path) << std::string(8192, 'x');
  TRecorder recorder({.Path = path, .RetryInterval = 0ms});
  // The constructor already tries to open the file, and reports failure in Status rather than by
  // throwing.
  EXPECT_EQ(recorder.Status().State, TRecorderState::rsPaused);
  EXPECT_EQ(recorder.Status().SqliteCode & 0xFF, SQLITE_NOTADB);
  recorder.AddSample(MakeSample(1, kT0));
  // This attempt moves the file aside, creates a new one and writes the waiting sample.
  EXPECT_TRUE(recorder.Flush(At(kT0)));
  EXPECT_EQ(recorder.Status().State, TRecorderState::rsRecording);
  EXPECT_EQ(IntegrityCheck(path), "ok");
  EXPECT_EQ(THistoryReader(path).Samples(1, kT0, kT0 + 1).size(), 1u);
  int asides = 0;
  for (const auto &entry :
       std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    if (entry.path().filename().string().starts_with("history.sqlite3.damaged-")) {
      ++asides;
      EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192u); // kept as it was
    }
  EXPECT_EQ(asides, 1);
}

// The version-1 layout as files of that version hold it.
constexpr const char kVersion1Fixture[] = R"sql(
CREATE TABLE units (unit INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '');
CREATE TABLE samples (unit INTEGER NOT NULL, t INTEGER NOT NULL, v BLOB NOT NULL,
  PRIMARY KEY (unit, t)) WITHOUT ROWID;
CREATE TABLE events (id INTEGER PRIMARY KEY, t INTEGER NOT NULL, unit INTEGER NOT NULL,
  kind TEXT NOT NULL, code INTEGER NOT NULL DEFAULT 0, previous INTEGER NOT NULL DEFAULT 0,
  text TEXT NOT NULL DEFAULT '');
CREATE INDEX events_by_time ON events (t);
CREATE TABLE parameter_snapshots (id INTEGER PRIMARY KEY, t INTEGER NOT NULL,
  unit INTEGER NOT NULL, start_reg INTEGER NOT NULL, registers BLOB NOT NULL);
CREATE INDEX parameter_snapshots_by_unit ON parameter_snapshots (unit, t);
PRAGMA user_version = 1;
)sql";

TEST(RecordingFaultsTest, AVersionOneFileIsMigratedWithItsRowsAndTheirAggregates) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  {
    TDatabase old(path, TDatabase::TMode::dmReadWriteCreate);
    old.Execute(kVersion1Fixture);
    // Two minutes of unit 4: gen_v_uv (the eleventh channel) 200, 210 in the first, 300 in the
    // second. Ten zero varints, then zigzag(200) = 400 = 0x190 as LEB128: 90 03; 420: a4 03;
    // 600: d8 04. The blobs stop there: the channels after it read as 0.
    const std::string zeros = "00000000000000000000";
    // The first two samples are 30 seconds apart and share a minute; the third opens the next one.
    // The old tables have no aggregates, so the migration has to compute them from these rows.
    old.Execute("INSERT INTO units VALUES (4, 'Antigo');"
                "INSERT INTO samples (unit, t, v) VALUES (4, " +
                std::to_string(kT0) + ", x'" + zeros + "9003'), (4, " +
                std::to_string(kT0 + 30000) + ", x'" + zeros + "a403'), (4, " +
                std::to_string(kT0 + 60000) + ", x'" + zeros +
                "d804');"
                "INSERT INTO events (t, unit, kind, code) VALUES (" +
                std::to_string(kT0) +
                ", 4, 'alarm_raised', 7);"
                "INSERT INTO parameter_snapshots (t, unit, start_reg, registers) VALUES (" +
                std::to_string(kT0) + ", 4, 401, x'0001FFFF');");
  }
  {
    // Opening is enough to migrate; no sample is added. The scope closes the recorder before the
    // file is examined.
    TRecorder recorder({.Path = path});
    EXPECT_EQ(recorder.Status().State, TRecorderState::rsRecording) << recorder.Status().Reason;
  }
  EXPECT_EQ(IntegrityCheck(path), "ok");
  THistoryReader reader(path);
  EXPECT_EQ(reader.SchemaVersion(), kSchemaVersion);
  EXPECT_EQ(reader.Units(), (std::vector<TUnitRecord>{{4, "Antigo"}}));
  const auto samples = reader.Samples(4, kT0, kT0 + 120000);
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0].Values[chGenVoltageUV], 200);
  EXPECT_EQ(samples[1].Values[chGenVoltageUV], 210);
  EXPECT_EQ(samples[1].Values[chGenVoltageVW], 0);
  const auto minutes = reader.Aggregates(4, kT0, kT0 + 120000);
  ASSERT_EQ(minutes.size(), 2u);
  EXPECT_EQ(minutes[0].Count, 2);
  EXPECT_DOUBLE_EQ(minutes[0].Values[chGenVoltageUV].Mean, 205);
  EXPECT_DOUBLE_EQ(minutes[1].Values[chGenVoltageUV].Max, 300);
  EXPECT_EQ(reader.Events(4, kT0, kT0 + 1).size(), 1u);
  // The blob 00 01 FF FF holds two registers, high byte first.
  EXPECT_EQ(reader.ParameterSnapshots(4, kT0, kT0 + 1).at(0).Values,
            (std::vector<std::uint16_t>{1, 0xFFFF}));
  // Rows recorded before the controller was kept beside them do not know it.
  EXPECT_TRUE(reader.ParameterSnapshots(4, kT0, kT0 + 1).at(0).Controller.empty());
}

TEST(RecordingFaultsTest, AFileOfANewerVersionIsLeftAloneAndTheRecorderPauses) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  {
    TDatabase newer(path, TDatabase::TMode::dmReadWriteCreate);
    newer.Execute("CREATE TABLE future (x); PRAGMA user_version = 99;");
  }
  TRecorder recorder({.Path = path});
  EXPECT_EQ(recorder.Status().State, TRecorderState::rsPaused);
  EXPECT_EQ(recorder.Status().Reason, "history database version 99 is newer than this program (" +
                                          std::to_string(kSchemaVersion) + ")");
  TDatabase check(path, TDatabase::TMode::dmReadOnly);
  EXPECT_EQ(check.QueryInt("PRAGMA user_version"), 99);
}

TEST(RecordingFaultsTest, TheSizeLimitDropsOnlyTheOldestSamples) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  constexpr std::uint64_t kLimit = 256 * 1024;
  // 6000 seconds make 100 whole minutes, the number of aggregates expected below.
  constexpr int kSeconds = 6000;
  TRecorder recorder({.Path = path, .SizeLimitBytes = kLimit});
  // Snapshots and the event are at the oldest times in the file, so they would be the first to go
  // if retention went by age alone.
  for (int i = 0; i < 20; ++i)
    recorder.AddParameterSnapshot({kT0 + i, 1, 401, std::vector<std::uint16_t>(47, 7), {}});
  recorder.AddEvent({kT0, 1, "unit_back", 0, 0, ""});
  for (int s = 0; s < kSeconds; ++s) {
    recorder.AddSample(MakeSample(1, kT0 + s * 1000LL));
    recorder.AddSample(MakeSample(2, kT0 + s * 1000LL));
  }
  ASSERT_TRUE(recorder.Flush(At(kT0 + kSeconds * 1000LL)));
  const auto deleted = recorder.ApplyRetention(At(kT0 + kSeconds * 1000LL));
  EXPECT_GT(deleted, 0);
  EXPECT_EQ(recorder.Status().State, TRecorderState::rsRecording);

  TDatabase db(path, TDatabase::TMode::dmReadOnly);
  // Deleting rows moves pages to the free list without making the file shorter, so only pages in
  // use are counted against the limit.
  const auto used = (*db.QueryInt("PRAGMA page_count") - *db.QueryInt("PRAGMA freelist_count")) *
                    *db.QueryInt("PRAGMA page_size");
  EXPECT_LE(used, static_cast<std::int64_t>(kLimit));
  THistoryReader reader(path);
  for (std::uint8_t unit : {1, 2}) {
    const auto kept = reader.Samples(unit, kT0, kT0 + kSeconds * 1000LL);
    ASSERT_FALSE(kept.empty());
    // What is left is the newest stretch, without a hole.
    EXPECT_EQ(kept.back().TimeMs, kT0 + (kSeconds - 1) * 1000LL);
    EXPECT_GT(kept.front().TimeMs, kT0);
    // At one sample per second a stretch without gaps has span + 1 rows: seconds 3000 to 5999 span
    // 2999 and make 3000.
    EXPECT_EQ(static_cast<std::int64_t>(kept.size()),
              (kept.back().TimeMs - kept.front().TimeMs) / 1000 + 1);
    // Every minute still has its aggregate, including those whose samples were deleted.
    EXPECT_EQ(reader.Aggregates(unit, kT0, kT0 + kSeconds * 1000LL).size(),
              static_cast<std::size_t>(kSeconds / 60));
  }
  EXPECT_EQ(reader.ParameterSnapshots(1, kT0, kT0 + 100).size(), 20u);
  // The event was stored for unit 1; a query for unit 0 has to find it all the same.
  EXPECT_EQ(reader.Events(0, kT0, kT0 + 1).size(), 1u);
}

TEST(RecordingFaultsTest, SamplesOlderThanThirtyDaysGoAggregatesStay) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("history.sqlite3");
  TRecorder recorder({.Path = path});
  constexpr std::int64_t kDay = 86400000;
  recorder.AddSample(MakeSample(1, kT0));
  recorder.AddSample(MakeSample(1, kT0 + 2 * kDay));
  ASSERT_TRUE(recorder.Flush(At(kT0 + 2 * kDay)));
  // At day 31 the first sample is 31 days old and the second 29, so only the first is past the
  // limit. The result is the number of samples deleted.
  EXPECT_EQ(recorder.ApplyRetention(At(kT0 + 31 * kDay)), 1);
  THistoryReader reader(path);
  const auto kept = reader.Samples(1, 0, kT0 + 3 * kDay);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].TimeMs, kT0 + 2 * kDay);
  // One per minute that had a sample, so the deleted sample's aggregate remains.
  EXPECT_EQ(reader.Aggregates(1, 0, kT0 + 3 * kDay).size(), 2u);
}

} // namespace
