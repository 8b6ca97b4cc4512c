// SPDX-License-Identifier: GPL-3.0-or-later
// What the recorder writes comes back through the reader, on its own read-only connection.

#include <gtest/gtest.h>

#include "recording/database_path.h"
#include "recording/history_reader.h"
#include "recording/recorder.h"
#include "recording/schema.h"
#include "recording/sqlite_db.h"
#include "temp_dir.h"

namespace {

using namespace recording;
using namespace std::chrono_literals;
using std::chrono::system_clock;

// Because this is an exact multiple of 60000, offsets 0 to 59999 share one minute and kT0 + 60000
// opens the next. The expected aggregates and block splits below depend on that.
constexpr std::int64_t kT0 = 29433333LL * 60000; // a whole minute, Unix ms (December 2025)

// Only the voltage differs between samples of one unit and time, so the tests use it to tell which
// sample came back. Channels not set here keep the default of TSample, and whole samples are
// compared with ==.
TSample MakeSample(std::uint8_t unit, std::int64_t t, std::int64_t volts) {
  TSample s;
  s.Unit = unit;
  s.TimeMs = t;
  s.Values[chGenVoltageUV] = volts;
  s.Values[chActivePower] = -15; // signed registers stay signed
  s.Values[chHourMeter] = 70000; // above 16 bits
  s.Values[chAlarmCode] = 4;
  return s;
}

// Samples carry plain milliseconds while Flush takes a time_point; this converts so both can be
// written as offsets from kT0.
system_clock::time_point At(std::int64_t ms) {
  return system_clock::time_point(std::chrono::milliseconds(ms));
}

// The recorder lives in an inner scope and is destroyed before the reader opens, so every check
// sees what reached the file and nothing held in memory.
TEST(RecordingRoundTripTest, SamplesAggregatesEventsAndSnapshotsComeBack) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("sub/history.sqlite3");
  {
    TRecorder recorder({.Path = path});
    ASSERT_EQ(recorder.Status().State, TRecorderState::rsRecording) << recorder.Status().Reason;
    recorder.SetUnit({1, "Grupo 1"});
    recorder.SetUnit({2, "Hospital São José"});
    // Units that never answered: a name, a lost line and its health at most.
    recorder.SetUnit({45, "(45)"});
    recorder.SetUnit({99, "Gerador 5"});
    recorder.AddEvent({kT0 + 1500, 99, "unit_lost", 0, 0, ""});
    recorder.AddHealth({kT0 + 800, 99, "lost", 3, 0, 3, 0, 0, 0, 0, 0});
    // Minute 0: 220, 230, 240 V on unit 1; minute 1: 100 V.
    recorder.AddSample(MakeSample(1, kT0 + 0, 220));
    recorder.AddSample(MakeSample(1, kT0 + 1000, 230));
    // Same millisecond as a sample of unit 1. If units were mixed, the mean of minute 0 would be
    // (220 + 230 + 240 + 380) / 4 = 267.5 instead of 230.
    recorder.AddSample(MakeSample(2, kT0 + 1000, 380));
    recorder.AddSample(MakeSample(1, kT0 + 2000, 240));
    recorder.AddSample(MakeSample(1, kT0 + 60000, 100));
    recorder.AddEvent({kT0 + 500, 1, "alarm_raised", 4, 0, "SOBRECARGA"});
    recorder.AddParameterSnapshot({kT0 + 700, 1, 401, {1, 2, 0xFFFF}, {6123, 215, 12341}});
    recorder.AddParameterSnapshot({kT0 + 710, 1, 401, {3, 4}, {}}); // controller not known
    recorder.AddHealth({kT0 + 800, 1, "answering", 10, 9, 1, 0, 0, 0, 40000, 60000});
    // One second into minute 1, so that minute is still running; its aggregate of one sample is
    // expected in the file all the same.
    EXPECT_TRUE(recorder.Flush(At(kT0 + 61000)));
    EXPECT_EQ(recorder.PendingRows(), 0u);
  }
  THistoryReader reader(path);
  EXPECT_EQ(reader.SchemaVersion(), kSchemaVersion);
  // Units 45 and 99 were named but have no samples, so they are left out, even though 99 also has
  // an event and a health row.
  EXPECT_EQ(reader.Units(), (std::vector<TUnitRecord>{{1, "Grupo 1"}, {2, "Hospital São José"}}));
  const auto samples = reader.Samples(1, kT0, kT0 + 120000);
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0], MakeSample(1, kT0, 220));
  EXPECT_EQ(samples[3], MakeSample(1, kT0 + 60000, 100));
  EXPECT_EQ(reader.Samples(1, kT0 + 1000, kT0 + 2000).size(), 1u); // half-open span

  const auto minutes = reader.Aggregates(1, kT0, kT0 + 120000);
  ASSERT_EQ(minutes.size(), 2u);
  EXPECT_EQ(minutes[0].Count, 3);
  EXPECT_DOUBLE_EQ(minutes[0].Values[chGenVoltageUV].Min, 220);
  EXPECT_DOUBLE_EQ(minutes[0].Values[chGenVoltageUV].Mean, 230);
  EXPECT_DOUBLE_EQ(minutes[0].Values[chGenVoltageUV].Max, 240);
  EXPECT_DOUBLE_EQ(minutes[0].Values[chActivePower].Mean, -15);
  EXPECT_EQ(minutes[1].MinuteMs, kT0 + 60000);
  EXPECT_EQ(minutes[1].Count, 1);

  // Unit 0 does not filter by unit: the event of unit 1 at +500 is returned. The one of unit 99 at
  // +1500 lies past the end of the span.
  EXPECT_EQ(reader.Events(0, kT0, kT0 + 1000),
            (std::vector<TEventRecord>{{kT0 + 500, 1, "alarm_raised", 4, 0, "SOBRECARGA"}}));
  EXPECT_TRUE(reader.Events(2, kT0, kT0 + 1000).empty());
  // The unknown controller must come back empty, not as three zeros.
  EXPECT_EQ(
      reader.ParameterSnapshots(1, kT0, kT0 + 1000),
      (std::vector<TParameterSnapshot>{{kT0 + 700, 1, 401, {1, 2, 0xFFFF}, {6123, 215, 12341}},
                                       {kT0 + 710, 1, 401, {3, 4}, {}}}));
  // Unit 99 has a health row at the same millisecond, so this also checks the filter by unit.
  EXPECT_EQ(
      reader.Health(1, kT0, kT0 + 1000),
      (std::vector<THealthRecord>{{kT0 + 800, 1, "answering", 10, 9, 1, 0, 0, 0, 40000, 60000}}));
}

TEST(RecordingRoundTripTest, BlocksGrowAcrossBatchesAndSplitAtMinutesAndAtTheirSize) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("h.sqlite3");
  std::vector<TSample> added;
  {
    TRecorder recorder({.Path = path});
    // 300 samples 200 ms apart fill minute 0 (more than one block holds), then 30 of minute 1;
    // a batch every seventh sample, so blocks are written again as they grow.
    for (int i = 0; i < 330; ++i) {
      // Minute 0 runs from +0 to +59800 and minute 1 from +60000 to +89000. The last flush falls
      // on i = 328, which leaves sample 329 to be written when the recorder is destroyed.
      const std::int64_t t = i < 300 ? kT0 + i * 200 : kT0 + 60000 + (i - 300) * 1000;
      added.push_back(MakeSample(1, t, 200 + i % 9));
      recorder.AddSample(added.back());
      if (i % 7 == 6) {
        ASSERT_TRUE(recorder.Flush(At(t)));
      }
    }
  }
  THistoryReader reader(path);
  EXPECT_EQ(reader.Samples(1, kT0, kT0 + 120000), added);
  std::vector<TSample> visited;
  reader.ForEachSample(1, kT0, kT0 + 120000, [&](const TSample &s) { visited.push_back(s); });
  EXPECT_EQ(visited, added);
  // A span starting and ending inside blocks.
  const auto middle = reader.Samples(1, kT0 + 1000, kT0 + 60000 + 3000);
  ASSERT_FALSE(middle.empty());
  EXPECT_EQ(middle.front().TimeMs, kT0 + 1000);
  EXPECT_EQ(middle.back().TimeMs, kT0 + 62000);
  // The five samples at +0 to +800 fall before the span; of minute 1 those at +60000, +61000 and
  // +62000 are inside, and +63000 is the excluded end.
  EXPECT_EQ(middle.size(), 300u - 5 + 3);
  TDatabase db(path, TDatabase::TMode::dmReadOnly);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM samples"), 3); // 240 + 60 in minute 0, minute 1
  // A block written again as it grows must replace its earlier row; if it added one, the counts
  // would sum to more than 330.
  EXPECT_EQ(db.QueryInt("SELECT sum(count) FROM samples"), 330);
}

// The two runs leave blocks that overlap, +10000 to +20000 and +15000 to +30000, so reading them
// one after the other would break time order. At +20000 both hold a sample, and value 4 from the
// second run wins over 2.
TEST(RecordingRoundTripTest, BlocksOfOneMinuteFromTwoRunsReadInTimeOrderTheLaterSampleKept) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("h.sqlite3");
  {
    TRecorder first({.Path = path});
    first.AddSample(MakeSample(1, kT0 + 10000, 1));
    first.AddSample(MakeSample(1, kT0 + 20000, 2));
  }
  {
    // Started again within the minute, its clock a little behind: samples between and on the
    // first run's.
    TRecorder second({.Path = path});
    second.AddSample(MakeSample(1, kT0 + 15000, 3));
    second.AddSample(MakeSample(1, kT0 + 20000, 4));
    second.AddSample(MakeSample(1, kT0 + 30000, 5));
  }
  const std::vector<TSample> expected = {
      MakeSample(1, kT0 + 10000, 1), MakeSample(1, kT0 + 15000, 3), MakeSample(1, kT0 + 20000, 4),
      MakeSample(1, kT0 + 30000, 5)};
  THistoryReader reader(path);
  EXPECT_EQ(reader.Samples(1, kT0, kT0 + 60000), expected);
  std::vector<TSample> visited;
  reader.ForEachSample(1, 0, kT0 + 60000, [&](const TSample &s) { visited.push_back(s); });
  EXPECT_EQ(visited, expected);
  const auto extent = reader.Extent(1);
  ASSERT_TRUE(extent);
  // The first sample is at +10000, yet the extent begins at the whole minute, while its end is the
  // time of the last sample.
  EXPECT_EQ(extent->FirstMs, kT0); // the minute's aggregate starts there
  EXPECT_EQ(extent->LastMs, kT0 + 30000);
}

// Zigzag maps n to 2n, or to -2n - 1 when negative, so small values of either sign stay short. The
// varint then stores seven bits at a time, lowest first, with the high bit set while more follow:
// 300 becomes 600 = 4 * 128 + 88, giving d8 04.
TEST(RecordingRoundTripTest, ValuesArePackedAsZigzagVarints) {
  // Worked out by hand: 0 -> 00, -1 -> 01, 1 -> 02, 63 -> 7e, -64 -> 7f, 64 -> 80 01,
  // 300 -> d8 04, 2^32 -> 80 80 80 80 20.
  TSample s;
  s.Values[0] = 0;
  s.Values[1] = -1;
  s.Values[2] = 1;
  s.Values[3] = 63;
  s.Values[4] = -64;
  s.Values[5] = 64;
  s.Values[6] = 300;
  s.Values[7] = 1LL << 32;
  const std::string blob = PackValues(s);
  // The length is given because the first byte is zero and would end a C string. The sixth byte,
  // 80, announces another one, so the six-byte cut at the end of the test lands inside the value
  // 64.
  const std::string head("\x00\x01\x02\x7e\x7f\x80\x01\xd8\x04\x80\x80\x80\x80\x20", 14);
  ASSERT_EQ(blob.substr(0, head.size()), head);
  EXPECT_EQ(blob.size(), head.size() + (kChannelCount - 8)); // the rest are zeros, a byte each
  TSample back;
  // Filled with a value not in the sample, so a channel that unpacking left untouched would show
  // as 99 and not pass for a zero.
  back.Values.fill(99);
  ASSERT_TRUE(
      UnpackValues({reinterpret_cast<const std::uint8_t *>(blob.data()), blob.size()}, back));
  EXPECT_EQ(back.Values, s.Values);
  // Cut inside a varint: refused.
  EXPECT_FALSE(UnpackValues({reinterpret_cast<const std::uint8_t *>(blob.data()), 6}, back));
}

TEST(RecordingRoundTripTest, FileIsInWalModeWithTheCurrentSchema) {
  recordingtest::TempDir dir;
  const std::string path = dir.File("h.sqlite3");
  { TRecorder recorder({.Path = path}); }
  TDatabase db(path, TDatabase::TMode::dmReadOnly);
  // WAL mode is kept in the database file itself, so a new connection sees it after the recorder
  // has closed.
  EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(db.QueryInt("PRAGMA user_version"), kSchemaVersion);
}

TEST(RecordingRoundTripTest, DefaultPathFollowsXdgDataHome) {
  const char *oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv runs, since the pointer from getenv may no longer hold the old text
  // afterwards.
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/data/me", 1);
  EXPECT_EQ(DefaultDatabasePath(), "/data/me/QOR/z48plus/history.sqlite3");
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  // HOME must be set before the expected path is built from it, because a std::string cannot be
  // made from a null pointer.
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(DefaultDatabasePath(),
            std::string(std::getenv("HOME")) + "/.local/share/QOR/z48plus/history.sqlite3");
  // The old pointer is only tested for null here; a variable that was absent is removed again, not
  // left behind empty.
  if (oldXdg)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

} // namespace
