// SPDX-License-Identifier: GPL-3.0-or-later
// The service polling z48sim into a real file, read back on a second connection while it
// writes; a disk that fills (a file-size limit) pauses the recording, never the polls.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "line/line_service.h"
#include "recording/history_reader.h"
#include "recording/line/line_recording.h"
#include "recording/recorder.h"
#include "recording/schema.h"
#include "support/sim_process.h"
#include "temp_dir.h"

#ifdef Z48SIM_PATH

namespace {

using namespace std::chrono_literals;
using recording::TRecorderState;

// Runs the polling service against the simulator and follows its results through the bridge and
// the recorder into a SQLite file, which a separate reader opens while writing goes on. RunUntil
// drives it all from one loop: each time the service evaluates the condition, the recording gets a
// tick first. Before counts are compared, a test stops the service, lets the pending request
// finish and flushes the recorder, since until then the file may lag behind the service.
class LineRecordingSimTest : public ::testing::Test {
protected:
  LineRecordingSimTest() : sim(Z48SIM_PATH, {"--address", "1,2", "--time-scale", "20"}) {
    connection.SetPort(sim.LinkPath());
    connection.SetBaudRate(modbus::br9600);
    connection.SetParity(modbus::psNone);
    connection.SetReceiveTimeout(300);
    service.SetUnits({{"Grupo 1", 1, true}, {"Grupo 2", 2, true}});
    service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 200ms, .OthersInterval = 200ms});
    connection.Open();
  }
  // Runs the service, ticking the recording as a one-second timer would.
  bool RunUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout) {
    return service.RunUntil(
        [&] {
          bridge.Tick();
          return done();
        },
        timeout);
  }
  std::int64_t SamplesInFile(std::uint8_t unit) {
    // A new reader per call sees what has been committed up to now.
    recording::THistoryReader reader(path);
    return static_cast<std::int64_t>(reader.Samples(unit, 0, INT64_MAX).size());
  }

  // The order of the members matters: path needs dir, service needs connection, and bridge needs
  // service and recorder. Destruction runs backwards, so the bridge goes first and the directory
  // after everything that uses it.
  recordingtest::TempDir dir;
  std::string path = dir.File("history.sqlite3");
  testsupport::SimProcess sim;
  modbus::TModbusConnection connection;
  line::TLineService service{connection};
  recording::TRecorder recorder{{.Path = path, .RetryInterval = 100ms}};
  recording::TLineRecording bridge{service, recorder};
};

TEST_F(LineRecordingSimTest, PolledBlocksEventsAndUnitsLandInTheFileWhileAReaderReadsIt) {
  service.Start();
  ASSERT_TRUE(RunUntil([&] { return service.Health(2).Valid >= 3; }, 5s));
  ASSERT_EQ(sim.SendCommand("@2 alarm 5"), "ok");
  ASSERT_TRUE(RunUntil(
      [&] {
        recording::THistoryReader reader(path);
        return !reader.Events(2, 0, INT64_MAX).empty();
      },
      5s));
  service.Stop();
  service.RunUntil([&] { return !service.Busy(); }, 5s);
  ASSERT_TRUE(recorder.Flush());
  recording::THistoryReader reader(path);
  EXPECT_EQ(reader.Units(), (std::vector<recording::TUnitRecord>{{1, "Grupo 1"}, {2, "Grupo 2"}}));
  for (std::uint8_t unit : {1, 2}) {
    const auto samples = reader.Samples(unit, 0, INT64_MAX);
    EXPECT_EQ(samples.size(), service.Health(unit).Valid) << int(unit);
    ASSERT_FALSE(samples.empty());
    // The status word carries at least the mode bit.
    EXPECT_NE(samples.back().Values[recording::chStatusWord], 0);
  }
  const auto events = reader.Events(2, 0, INT64_MAX);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, "alarm_raised");
  EXPECT_EQ(events[0].Code, 5);

  // A minute on, each unit's health goes in as a snapshot.
  const auto later = std::chrono::system_clock::now() + 61s;
  // The clock is passed in, so a minute passes without waiting.
  bridge.Tick(later);
  ASSERT_TRUE(recorder.Flush(later));
  recording::THistoryReader after(path);
  for (std::uint8_t unit : {1, 2}) {
    const auto health = after.Health(unit, 0, INT64_MAX);
    ASSERT_EQ(health.size(), 1u);
    EXPECT_EQ(health[0].Status, "answering");
    EXPECT_EQ(health[0].Requests, static_cast<std::int64_t>(service.Health(unit).Requests));
    EXPECT_EQ(health[0].Valid, static_cast<std::int64_t>(service.Health(unit).Valid));
  }
  sim.SendCommand("@2 clear");
}

TEST_F(LineRecordingSimTest, AFullDiskPausesTheRecordingNotThePollsAndItResumesAfterwards) {
  service.Start();
  // file_size throws for a missing file, so the database has to be in use before the files are
  // measured below.
  ASSERT_TRUE(RunUntil([&] { return SamplesInFile(1) >= 3; }, 5s));
  std::vector<TRecorderState> told;
  recorder.OnStatus = [&](const recording::TRecorderStatus &s) { told.push_back(s.State); };

  // The disk is full: no file of this process may grow any more.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit fails with an error; by default the signal would
  // end the process.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The limit holds for each file alone, so it is set to the largest. A smaller file can still
  // grow up to it, which is why the pause may take a while.
  std::uintmax_t largest = 0;
  for (const char *suffix : {"", "-wal", "-shm"})
    largest = std::max(largest, std::filesystem::file_size(path + suffix));
  rlimit full = saved;
  // Only the soft limit is lowered, so an ordinary process may raise it again.
  full.rlim_cur = largest;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  // The result is kept and asserted only after the limit is restored; an ASSERT here would return
  // with the limit still in force for later tests.
  const bool paused =
      RunUntil([&] { return recorder.Status().State == TRecorderState::rsPaused; }, 20s);
  const std::string reason = recorder.Status().Reason;
  // The polls go on meanwhile.
  const std::uint64_t validAtPause = service.Health(1).Valid;
  RunUntil([&] { return service.Health(1).Valid >= validAtPause + 5; }, 5s);
  // Counted while paused, as these rows leave the queue after recovery.
  const std::size_t waiting = recorder.PendingRows();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(paused);
  EXPECT_FALSE(reason.empty());
  EXPECT_GE(service.Health(1).Valid, validAtPause + 5);
  EXPECT_GT(waiting, 0u);

  ASSERT_TRUE(RunUntil([&] { return recorder.Status().State == TRecorderState::rsRecording; }, 5s));
  service.Stop();
  service.RunUntil([&] { return !service.Busy(); }, 5s);
  ASSERT_TRUE(recorder.Flush());
  // The count is a lower bound: further pauses in between are allowed.
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told.front(), TRecorderState::rsPaused);
  EXPECT_EQ(told.back(), TRecorderState::rsRecording);
  // Nothing polled was lost: the rows gathered during the pause went in afterwards.
  EXPECT_EQ(SamplesInFile(1), static_cast<std::int64_t>(service.Health(1).Valid));
  recording::THistoryReader reader(path);
  EXPECT_EQ(reader.SchemaVersion(), recording::kSchemaVersion);
}

} // namespace

#endif
