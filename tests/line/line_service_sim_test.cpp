// SPDX-License-Identifier: GPL-3.0-or-later
// The service against z48sim with four controllers (1, 2, 3, 5) on one pseudo-terminal, the
// simulator's request log as the independent record of what went on the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "line/line_service.h"
#include "sim_log.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace line;
using namespace linetest;
using namespace std::chrono_literals;

// Collects what the service tells.
struct Recorder : TLineListener {
  void Event(const TLineEvent &e) override { events.push_back(e); }
  void LiveBlock(std::uint8_t address, const panel::TControllerState &,
                 TWallClock::time_point) override {
    ++blocks[address];
  }
  bool Has(TEventKind kind, std::uint8_t address) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const TLineEvent &e) { return e.Kind == kind && e.Address == address; });
  }
  std::vector<TLineEvent> events;
  std::map<int, int> blocks;
};

class LineServiceSimTest : public ::testing::TestWithParam<bool> {
protected:
  // One simulator per line kind for the whole suite, started when a test first needs it.
  static constexpr int kReceiveTimeoutMs = 1000;
  static testsupport::SimProcess &Sim(bool paced) {
    if (!sims_[paced]) {
      std::vector<std::string> args = {"--address", "1,2,3,5", "--time-scale", "20"};
      if (paced)
        args.push_back("--pace");
      sims_[paced] = new testsupport::SimProcess(Z48SIM_PATH, args, /*withLog=*/true);
    }
    return *sims_[paced];
  }
  static void TearDownTestSuite() {
    for (auto *&sim : sims_) {
      delete sim;
      sim = nullptr;
    }
  }

  LineServiceSimTest() : sim(Sim(GetParam())) {
    connection.SetPort(sim.LinkPath());
    connection.SetBaudRate(modbus::br9600);
    connection.SetParity(modbus::psNone);
    // Long enough that a slow (sanitized, loaded) simulator is not retried, which would put a
    // second frame in the log for one transaction.
    connection.SetReceiveTimeout(kReceiveTimeoutMs);
    // A sanitized simulator on a loaded machine can stall for tens of ms inside a paced reply,
    // which the link rightly cuts as a gap on a real line. Sized replies end by their length,
    // so the wider gap (about 100 ms) costs nothing when the simulator keeps its pace.
    connection.SetSilentInterval(96);
    connection.ExceptionHandler = [this](modbus::TModbusConnection &, const std::exception_ptr &e) {
      errors.push_back(modbus::ExceptionMessage(e));
    };
    service.SetUnits({{"G1", 1, true}, {"G2", 2, true}, {"G3", 3, true}, {"G5", 5, true}});
    service.AddListener(&listener);
    connection.Open();
    logStart = sim.ReadLog().size();
  }
  ~LineServiceSimTest() override {
    service.Stop();
    service.RunUntil([&] { return !service.Busy(); }, 5s);
    connection.Close();
    // Leave the simulator as the next test expects it.
    sim.SendCommand("silent off");
    sim.SendCommand("clear");
    sim.SendCommand("mains on");
  }

  // The requests the simulator received since this test began.
  std::vector<LoggedRequest> Log() const {
    auto lines = sim.ReadLog();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(logStart));
    return ParseLog(lines);
  }
  // Stops polling and waits until the line is quiet, so the log is complete.
  void Settle() {
    service.Stop();
    ASSERT_TRUE(service.RunUntil([&] { return !service.Busy(); }, 5s));
  }

  static inline testsupport::SimProcess *sims_[2] = {nullptr, nullptr};
  testsupport::SimProcess &sim;
  modbus::TModbusConnection connection;
  TLineService service{connection};
  Recorder listener;
  std::vector<std::string> errors;
  std::size_t logStart = 0;
};

TEST_P(LineServiceSimTest, EveryUnitPolledTheChosenOneEverySecondAndHealthMatchesTheLog) {
  service.SetSchedule({.ChosenAddress = 2, .ChosenInterval = 1000ms, .OthersInterval = 1500ms});
  service.Start();
  // Stopped just before the chosen unit's fifth poll can fall due (never before 4 s), so the
  // others' third polls have all the time a loaded machine needs.
  service.RunUntil([] { return false; }, 3950ms);
  Settle();
  const auto log = Log();
  std::map<int, std::vector<double>> times;
  for (const auto &r : log) {
    EXPECT_EQ(r.Function, 3);
    EXPECT_EQ(r.Start, 1);
    times[r.Address].push_back(r.TimeMs);
  }
  // The chosen unit at 0, 1, 2, 3 s; the others 1.5 s apart, three times each (paced, the last
  // of them starts near 3.5 s).
  ASSERT_EQ(times[2].size(), 4u);
  // Never early; late by at most one other unit's exchange that held the line when it fell due
  // (paced: 8 + 127 bytes at 9600, about 140 ms). The log's times are the simulator's, which a
  // loaded machine may stamp late: slack both ways.
  const double heldLine = GetParam() ? 145 : 0;
  for (std::size_t i = 1; i < times[2].size(); ++i) {
    EXPECT_GE(times[2][i] - times[2][i - 1], 1000 - 200);
    EXPECT_LE(times[2][i] - times[2][i - 1], 1000 + heldLine + 200);
  }
  for (int a : {1, 3, 5})
    EXPECT_EQ(times[a].size(), 3u) << "unit " << a;
  for (int a : {1, 2, 3, 5}) {
    SCOPED_TRACE(a);
    const TUnitHealth &h = service.Health(static_cast<std::uint8_t>(a));
    EXPECT_EQ(h.Sends, times[a].size());
    EXPECT_EQ(h.Requests, times[a].size());
    EXPECT_EQ(h.Valid, times[a].size());
    EXPECT_EQ(h.NoReply + h.Invalid + h.Exceptions, 0u);
    EXPECT_EQ(h.Status, TUnitStatus::usAnswering);
    EXPECT_GT(h.MedianResponse.count(), 0);
    EXPECT_GE(h.P95Response, h.MedianResponse);
    EXPECT_EQ(listener.blocks[a], static_cast<int>(times[a].size()));
    EXPECT_TRUE(service.HasState(static_cast<std::uint8_t>(a)));
  }
  // One frame at a time: each request starts after the previous reply's line time.
  for (std::size_t i = 1; i < log.size(); ++i)
    EXPECT_GT(log[i].TimeMs, log[i - 1].TimeMs);
  EXPECT_TRUE(errors.empty());
}

TEST_P(LineServiceSimTest, ASilencedUnitBacksOffWithoutStarvingTheOthersAndComesBack) {
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  ASSERT_EQ(sim.SendCommand("@3 silent on"), "ok");
  service.Start();
  ASSERT_TRUE(service.RunUntil([&] { return service.Health(3).NoReply == 1; }, 5s));
  EXPECT_EQ(service.Health(3).Status, TUnitStatus::usFailing);
  EXPECT_EQ(service.Health(3).Backoff, 5000ms);
  const std::uint64_t othersBefore = service.Health(2).Valid + service.Health(5).Valid;
  ASSERT_EQ(sim.SendCommand("@3 silent off"), "ok");
  // Back at its first poll after the backoff, then on its interval (back to back) again.
  ASSERT_TRUE(service.RunUntil([&] { return service.Health(3).Valid >= 3; }, 8s));
  Settle();
  EXPECT_EQ(service.Health(3).Backoff, 0ms);
  EXPECT_EQ(service.Health(3).Status, TUnitStatus::usAnswering);
  // Meanwhile the others went on back to back.
  EXPECT_GT(service.Health(2).Valid + service.Health(5).Valid, othersBefore + 20);

  std::vector<double> unit3;
  for (const auto &r : Log())
    if (r.Address == 3)
      unit3.push_back(r.TimeMs);
  ASSERT_GE(unit3.size(), 4u);
  // Nothing to unit 3 during the backoff: the gap after the silent poll is its 5 s (plus the
  // time-out it waited), and at most the frames of the others that hold the line when it is
  // due (paced, about 160 ms each).
  EXPECT_GE(unit3[1] - unit3[0], 5000 + kReceiveTimeoutMs - 50);
  EXPECT_LE(unit3[1] - unit3[0], 5000 + kReceiveTimeoutMs + 600);
  EXPECT_LT(unit3[2] - unit3[1], 1000);
  const TUnitHealth &h = service.Health(3);
  EXPECT_EQ(h.Sends, unit3.size());
  EXPECT_EQ(h.NoReply, 1u);
  EXPECT_EQ(h.Valid, unit3.size() - 1);
}

TEST_P(LineServiceSimTest, AKeyPressSubmittedDuringAPollGoesOutNextAheadOfThePolls) {
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  service.Start(); // the poll of unit 1 is on the line now; 2, 3 and 5 are due as well
  ASSERT_TRUE(service.Busy());
  std::optional<TReply> reply;
  service.Submit({.Address = 5,
                  .Kind = TRequestKind::rkWriteSingleRegister,
                  .Start = 30008,
                  .Count = 1,
                  .Values = {5}},
                 [&](const TReply &r) { reply = r; });
  ASSERT_TRUE(service.RunUntil([&] { return reply.has_value(); }, 5s));
  Settle();
  EXPECT_EQ(reply->Info.ReplyStatus, modbus::rsValidReply);
  EXPECT_EQ(reply->Start, 30008);
  const auto log = Log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].Address, 1);
  // 30008 = 0x7538; the CRC worked out apart with the reflected polynomial 0xA001.
  EXPECT_EQ(log[1].Bytes, "05 06 75 38 00 05 d3 8c");
  EXPECT_EQ(service.Health(5).Requests, service.Health(5).Valid);
}

TEST_P(LineServiceSimTest, AlarmMainsFailureAndStartBecomeEvents) {
  service.SetSchedule({.ChosenAddress = 2, .ChosenInterval = 200ms, .OthersInterval = 1000ms});
  service.Start();
  ASSERT_TRUE(service.RunUntil([&] { return service.HasState(2); }, 5s));
  ASSERT_EQ(sim.SendCommand("@2 alarm 3"), "ok");
  ASSERT_TRUE(service.RunUntil([&] { return listener.Has(TEventKind::ekAlarmRaised, 2); }, 5s));
  ASSERT_EQ(sim.SendCommand("@2 clear"), "ok");
  ASSERT_TRUE(service.RunUntil([&] { return listener.Has(TEventKind::ekAlarmCleared, 2); }, 5s));
  ASSERT_EQ(sim.SendCommand("@2 mains off"), "ok");
  // In automatic mode the set starts and takes the load (simulated time runs 20 times faster).
  ASSERT_TRUE(service.RunUntil(
      [&] {
        return listener.Has(TEventKind::ekEngineStarted, 2) &&
               listener.Has(TEventKind::ekGenOnLoad, 2);
      },
      15s));
  EXPECT_TRUE(listener.Has(TEventKind::ekMainsFailed, 2));
  for (const TLineEvent &e : listener.events) {
    EXPECT_EQ(e.Address, 2) << EventKindName(e.Kind);
    if (e.Kind == TEventKind::ekAlarmRaised || e.Kind == TEventKind::ekAlarmCleared) {
      EXPECT_EQ(e.Code, 3);
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_P(LineServiceSimTest, ALostLineLosesEveryUnitAndTheirAnswersBringThemBack) {
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  service.Start();
  ASSERT_TRUE(service.RunUntil(
      [&] {
        return service.HasState(1) && service.HasState(2) && service.HasState(3) &&
               service.HasState(5);
      },
      5s));
  Settle();
  service.LineLost();
  EXPECT_FALSE(service.Running());
  for (int a : {1, 2, 3, 5}) {
    EXPECT_EQ(service.Health(static_cast<std::uint8_t>(a)).Status, TUnitStatus::usLost);
    EXPECT_TRUE(listener.Has(TEventKind::ekUnitLost, static_cast<std::uint8_t>(a)));
  }
  service.Start();
  ASSERT_TRUE(service.RunUntil(
      [&] {
        return listener.Has(TEventKind::ekUnitBack, 1) && listener.Has(TEventKind::ekUnitBack, 2) &&
               listener.Has(TEventKind::ekUnitBack, 3) && listener.Has(TEventKind::ekUnitBack, 5);
      },
      5s));
}

TEST_P(LineServiceSimTest, ObserversSeeEachFrameWithItsVerdict) {
  std::vector<std::tuple<TFrameDirection, int, TFrameVerdict, std::size_t>> frames;
  const TObserverId id = service.AddFrameObserver([&](const TFrame &f) {
    frames.emplace_back(f.Direction, f.Address, f.Verdict, f.Bytes.size());
  });
  service.SetUnits({{"G1", 1, true}, {"G9", 9, true}}); // nobody answers at 9
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms, .OthersInterval = 1000ms});
  service.Start();
  ASSERT_TRUE(service.RunUntil([&] { return frames.size() >= 4; }, 5s));
  service.RemoveFrameObserver(id);
  Settle();
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(frames[0], std::make_tuple(TFrameDirection::fdSent, 1, TFrameVerdict::fvSent, 8u));
  // 61 registers: address, function, count, 122 bytes, CRC.
  EXPECT_EQ(frames[1],
            std::make_tuple(TFrameDirection::fdReceived, 1, TFrameVerdict::fvValid, 127u));
  EXPECT_EQ(frames[2], std::make_tuple(TFrameDirection::fdSent, 9, TFrameVerdict::fvSent, 8u));
  EXPECT_EQ(frames[3],
            std::make_tuple(TFrameDirection::fdReceived, 9, TFrameVerdict::fvSilence, 0u));
}

// A unit's response time is the line's: from its request going out to its reply coming back,
// as the link's thread saw them, however late the owner thread hands the reply on.
TEST(LineServiceTimingTest, AResponseTimeLeavesTheOwnerThreadsDelayOut) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--delay", "300"}); // it answers after 300 ms
  modbus::TModbusConnection connection;
  connection.SetPort(sim.LinkPath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  TLineService service(connection);
  service.SetUnits({{"G1", 1, true}});
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  connection.Open();
  service.Start();                    // the first poll goes out now
  std::this_thread::sleep_for(600ms); // the owner thread is busy elsewhere meanwhile
  ASSERT_TRUE(service.RunUntil([&] { return service.Health(1).Requests >= 1; }, 5s));
  service.Stop();
  EXPECT_EQ(service.Health(1).Valid, 1u);
  // The owner got both frames together after its 600 ms: neither that wait nor nothing.
  EXPECT_GE(service.Health(1).MedianResponse, 290ms);
  EXPECT_LT(service.Health(1).MedianResponse, 550ms);
  service.RunUntil([&] { return !service.Busy(); }, 5s);
  connection.Close();
}

// Garbled replies (one bit flipped: a bad CRC) count as invalid, not as silence; exception
// replies count by their code and still answer; all of it adds up to the simulator's log.
TEST(LineServiceFaultsTest, BadChecksumsAndExceptionsAreCountedApart) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--corrupt", "0.5", "--seed", "7"}, true);
  modbus::TModbusConnection connection;
  connection.SetPort(sim.LinkPath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  connection.SetReceiveTimeout(300);
  TLineService service(connection);
  service.SetUnits({{"G1", 1, true}});
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 0ms, .OthersInterval = 0ms});
  connection.Open();
  service.Start();
  ASSERT_TRUE(service.RunUntil([&] { return service.Health(1).Requests >= 20; }, 10s));
  service.Stop();
  // A register the controller does not have: exception 02 (illegal data address).
  std::optional<TReply> reply;
  service.Submit({.Address = 1,
                  .Kind = TRequestKind::rkReadHoldingRegisters,
                  .Start = 9000,
                  .Count = 2,
                  .Values = {}},
                 [&](const TReply &r) { reply = r; });
  ASSERT_TRUE(service.RunUntil([&] { return reply && !service.Busy(); }, 5s));
  const TUnitHealth &h = service.Health(1);
  EXPECT_GT(h.Invalid, 0u);
  EXPECT_EQ(h.NoReply, 0u);
  EXPECT_GT(h.Valid, 0u);
  if (reply->Info.ReplyStatus == modbus::rsExceptionReply) {
    EXPECT_EQ(reply->Info.ExceptionCode, 2);
    EXPECT_EQ(h.ExceptionsByCode.at(2), 1u);
  } else {
    EXPECT_EQ(h.Exceptions, 0u); // the exception reply was the one garbled
  }
  EXPECT_EQ(h.Valid + h.Invalid + h.Exceptions, h.Requests);
  EXPECT_EQ(h.Sends, sim.ReadLog().size());
}

INSTANTIATE_TEST_SUITE_P(Line, LineServiceSimTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Paced" : "Pty"; });

} // namespace

#endif
