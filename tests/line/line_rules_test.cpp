// SPDX-License-Identifier: GPL-3.0-or-later
// The service's rules without a line: backoff, which unit goes next, health counting, and the
// events two decoded blocks make.

#include <gtest/gtest.h>

#include "controller/live_block.h"
#include "controller/live_registers.h"
#include "line/backoff.h"
#include "line/line_event.h"
#include "line/line_request.h"
#include "line/poll_scheduler.h"
#include "line/unit_health.h"

namespace {

using namespace line;
using namespace std::chrono_literals;

// Failure() returns the delay it has just set and Current() reads it without changing it, so the
// steps have to run in this order on one object.
TEST(BackoffTest, DoublesFromFiveSecondsUpToAMinuteAndResetsOnAnAnswer) {
  TBackoff b;
  EXPECT_EQ(b.Current(), 0ms);
  // Doubling 40 s would give 80 s, so the fifth failure meets the cap and later ones stay on it.
  const std::chrono::milliseconds expected[] = {5s, 10s, 20s, 40s, 60s, 60s, 60s};
  for (auto e : expected)
    EXPECT_EQ(b.Failure(), e);
  // With 107 failures in a row, a delay or counter that went on doubling behind the cap would
  // overflow; the result must still be exactly 60 s.
  for (int i = 0; i < 100; ++i)
    b.Failure();
  EXPECT_EQ(b.Current(), 60s);
  b.Success();
  EXPECT_EQ(b.Current(), 0ms);
  EXPECT_EQ(b.Failure(), 5s);
}

// Time is handed to the scheduler as an argument, so these tests step through seconds without
// sleeping. Unit 5 is on the list but disabled, and must not turn up in any order.
class SchedulerTest : public ::testing::Test {
protected:
  SchedulerTest() {
    s.SetUnits({{"a", 1, true}, {"b", 2, true}, {"c", 3, true}, {"d", 5, false}});
    s.SetSchedule({.ChosenAddress = 2, .ChosenInterval = 1000ms, .OthersInterval = 5000ms});
  }
  // Polls whatever is due at `now` (answering as `answered` says) and returns the order.
  std::vector<int> Round(TClock::time_point now, bool answered = true) {
    std::vector<int> order;
    // Ends only when nothing is due at `now`, so finishing a unit has to push its next turn past
    // that moment. The intervals set in the constructor do that.
    while (auto a = s.Next(now)) {
      order.push_back(*a);
      s.Started(*a, now);
      // With `answered` false only unit 3 fails; units 1 and 2 still answer.
      s.Finished(*a, answered || *a != 3, now);
    }
    return order;
  }
  TPollScheduler s;
  TClock::time_point t0{std::chrono::seconds(1000)};
};

TEST_F(SchedulerTest, ChosenFirstThenOthersInTurnAndNeverADisabledUnit) {
  EXPECT_EQ(Round(t0), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(s.NextDue(), t0 + 1s);
  EXPECT_EQ(Round(t0 + 1s), (std::vector<int>{2}));
  // Unit 2 was last asked at t0 + 1 s and has been overdue since t0 + 2 s, yet it is asked once:
  // missed turns are not made up. The others are still 1 ms short of their 5 s.
  EXPECT_EQ(Round(t0 + 4999ms), (std::vector<int>{2}));
  // Unit 2 is absent because its last poll at t0 + 4.999 s makes it due again only at t0 + 5.999
  // s.
  EXPECT_EQ(Round(t0 + 5s), (std::vector<int>{1, 3}));
}

TEST_F(SchedulerTest, IntervalZeroPollsTheOthersBackToBackInTurn) {
  s.SetSchedule({.ChosenAddress = 2, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    auto now = t0 + std::chrono::milliseconds(100 * i);
    auto a = s.Next(now);
    ASSERT_TRUE(a);
    order.push_back(*a);
    s.Started(*a, now);
    s.Finished(*a, true, now);
  }
  // The six slots end at t0 + 500 ms, inside the chosen unit's 1000 ms, so unit 2 appears once and
  // units 1 and 3 share the rest.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 1, 3, 1}));
}

// At interval zero the chosen unit is due in every slot; if it still went first each time, units 1
// and 3 would starve. It therefore loses its precedence, and the order even begins with unit 1.
TEST_F(SchedulerTest, AChosenUnitAtIntervalZeroTakesItsTurnInsteadOfEverySlot) {
  s.SetSchedule({.ChosenAddress = 2, .ChosenInterval = 0ms, .OthersInterval = 0ms});
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    auto now = t0 + std::chrono::milliseconds(100 * i);
    auto a = s.Next(now);
    ASSERT_TRUE(a);
    order.push_back(*a);
    s.Started(*a, now);
    s.Finished(*a, true, now);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST_F(SchedulerTest, ASilentUnitBacksOffAndReturnsToItsIntervalAtItsFirstAnswer) {
  s.SetSchedule({.ChosenAddress = 2, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  // Unit 3 fails: due again only 5 s, then 10 s after each failure; the others go on.
  EXPECT_EQ(s.Finished(3, false, t0), 5s);
  // The others' interval is zero here, so nothing but the backoff keeps unit 3 from being offered.
  for (auto now = t0; now < t0 + 4900ms; now += 100ms)
    EXPECT_NE(s.Next(now), std::optional<std::uint8_t>(3));
  EXPECT_EQ(s.Finished(3, false, t0 + 5s), 10s);
  EXPECT_EQ(s.Finished(3, true, t0 + 15s), 0ms);
  // Units 1 and 2 are marked as just asked, so the turn falls to unit 3, provided its answer has
  // cleared the delay.
  s.Started(1, t0 + 15s);
  s.Started(2, t0 + 15s);
  EXPECT_EQ(s.Next(t0 + 15s), std::optional<std::uint8_t>(3));
}

// The line went away under a poll: its silence was the line's, so when polling starts again
// every unit is asked at once; a unit silent before keeps its level and waits longer after.
TEST_F(SchedulerTest, AfterTheLineIsLostEveryUnitIsDueAtOnce) {
  EXPECT_EQ(Round(t0, /*answered=*/false), (std::vector<int>{2, 1, 3})); // 3 silent: 5 s
  EXPECT_EQ(s.Finished(1, false, t0 + 100ms), 5s); // the poll the loss cut short
  // Clears the waiting time but not the failure level. Unit 3 goes 5 s, 10 s, 20 s across this
  // call; had the level been reset, the last check would see 10 s.
  s.AllDueNow();
  EXPECT_EQ(s.NextDue(), TClock::time_point::min());
  EXPECT_EQ(Round(t0 + 200ms, /*answered=*/false), (std::vector<int>{2, 1, 3})); // 3: 10 s
  EXPECT_EQ(s.Finished(3, false, t0 + 300ms), 20s);
}

TEST(HealthTest, CountsEachOutcomeAndTurnsLostAtTheThirdFailureInARow) {
  THealthTracker h;
  const auto now = TWallClock::now();
  modbus::TTransactionInfo info;
  info.Attempts = 1;
  // `info` is shared between calls, so both fields are rewritten each time; otherwise an exception
  // code would linger into the next outcome.
  const auto record = [&](modbus::TReplyStatus status, bool bytes = false, std::uint8_t code = 0) {
    info.ReplyStatus = status;
    info.ExceptionCode = code;
    h.Record(info, bytes, 40ms, now);
    return h.Health().Status;
  };
  EXPECT_EQ(record(modbus::rsValidReply), TUnitStatus::usAnswering);
  EXPECT_EQ(record(modbus::rsNoReply), TUnitStatus::usFailing);
  EXPECT_EQ(record(modbus::rsNoReply, true), TUnitStatus::usFailing); // garbled: invalid
  // Third failure in a row, though the three are of different kinds: silence, garbled bytes and an
  // invalid reply all add to the same run.
  EXPECT_EQ(record(modbus::rsInvalidReply), TUnitStatus::usLost);
  // An exception is still an answer from a live unit, so it ends the run of failures and brings
  // the unit back from lost at once.
  EXPECT_EQ(record(modbus::rsExceptionReply, true, 3), TUnitStatus::usAnswering);
  EXPECT_EQ(record(modbus::rsExceptionReply, true, 3), TUnitStatus::usAnswering);
  const TUnitHealth &u = h.Health();
  EXPECT_EQ(u.Requests, 6u);
  EXPECT_EQ(u.Sends, 6u);
  // Each request lands in exactly one outcome: 1 valid + 1 silent + 2 invalid + 2 exceptions = 6.
  // Exceptions do not count as valid.
  EXPECT_EQ(u.Valid, 1u);
  EXPECT_EQ(u.NoReply, 1u);
  EXPECT_EQ(u.Invalid, 2u);
  EXPECT_EQ(u.Exceptions, 2u);
  EXPECT_EQ(u.ExceptionsByCode.at(3), 2u);
  EXPECT_EQ(u.ConsecutiveFailures, 0u);
  EXPECT_EQ(u.LastValid, now);
}

TEST(HealthTest, MedianAndP95OverTheLastHundredAnswers) {
  THealthTracker h;
  modbus::TTransactionInfo info;
  info.ReplyStatus = modbus::rsValidReply;
  // 1..200 ms: only 101..200 remain in the window; nearest rank gives 150 and 195.
  for (int ms = 1; ms <= 200; ++ms)
    h.Record(info, true, std::chrono::milliseconds(ms), TWallClock::now());
  // Rank 50 of the 100 values from 101 is 150; averaging the middle pair would give 150.5. Rank 95
  // is 195.
  EXPECT_EQ(h.Health().MedianResponse, 150ms);
  EXPECT_EQ(h.Health().P95Response, 195ms);
}

// A state decoded from a block with the given status word, alarm and speed.
panel::TControllerState Decoded(std::uint16_t status, std::uint16_t alarm, std::uint16_t rpm) {
  // All other registers stay zero in both states of a case, so only the three arguments can cause
  // an event.
  std::vector<std::uint16_t> regs(panel::kLiveRegCount, 0);
  // Register numbers count from 1, the vector from 0.
  regs[panel::kRegStatusWord - 1] = status;
  regs[panel::kRegAlarmCode - 1] = alarm;
  regs[panel::kRegEngineSpeed - 1] = rpm;
  panel::TControllerState s;
  panel::DecodeLiveBlock(s, 1, regs);
  return s;
}

// `kinds` is compared in order, and `code` only with the first event; it is not looked at when no
// event is expected.
struct EventCase {
  const char *name;
  panel::TControllerState before, after;
  std::vector<TEventKind> kinds;
  int code;
};

TEST(EventsTest, EachChangeOfTheDecodedBlockGivesItsEvent) {
  using namespace panel;
  const std::uint16_t autoMains = kStatusModeAuto | kStatusMainsOk | kStatusMainsOnLoad;
  // A cleared alarm carries the code that went away, 3, not the new 0. Losing both mains bits
  // gives one event, not two. When the mode changes as well, the mode event comes first, which is
  // why its code 2 is the one checked.
  const EventCase cases[] = {
      {"nothing changed", Decoded(autoMains, 0, 0), Decoded(autoMains, 0, 0), {}, 0},
      {"alarm raised",
       Decoded(autoMains, 0, 0),
       Decoded(autoMains, 3, 0),
       {TEventKind::ekAlarmRaised},
       3},
      {"alarm cleared",
       Decoded(autoMains, 3, 0),
       Decoded(autoMains, 0, 0),
       {TEventKind::ekAlarmCleared},
       3},
      {"high byte of the alarm register ignored",
       Decoded(autoMains, 0, 0),
       Decoded(autoMains, 0x0100, 0),
       {},
       0},
      {"mains failed",
       Decoded(autoMains, 0, 0),
       Decoded(kStatusModeAuto, 0, 0),
       {TEventKind::ekMainsFailed},
       0},
      {"engine started, on load",
       Decoded(kStatusModeAuto, 0, 0),
       Decoded(kStatusModeAuto | kStatusGenOnLoad | kStatusGenOk, 0, 1800),
       {TEventKind::ekEngineStarted, TEventKind::ekGenOnLoad},
       0},
      {"mode changed",
       Decoded(autoMains, 0, 0),
       Decoded(kStatusModeManual, 0, 0),
       {TEventKind::ekModeChanged, TEventKind::ekMainsFailed},
       2},
      {"speed noise is no start", Decoded(autoMains, 0, 0), Decoded(autoMains, 0, 5), {}, 0},
  };
  for (const EventCase &c : cases) {
    SCOPED_TRACE(c.name);
    const auto events = DeriveEvents(c.before, c.after, 7, TWallClock::time_point{});
    std::vector<TEventKind> kinds;
    for (const auto &e : events) {
      kinds.push_back(e.Kind);
      EXPECT_EQ(e.Address, 7);
    }
    EXPECT_EQ(kinds, c.kinds);
    // front() on an empty vector is undefined, and some cases expect no events.
    if (!events.empty()) {
      EXPECT_EQ(events.front().Code, c.code);
    }
  }
}

TEST(EventsTest, AnAlarmWithATextCarriesIt) {
  const auto events = DeriveEvents(Decoded(0, 0, 0), Decoded(0, 1, 0), 1, TWallClock::now());
  // Has to stop the test on failure, since events[0] is read below.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].Text.empty());
  // The same word the history fixture stores as the kind of its alarm event.
  EXPECT_STREQ(EventKindName(events[0].Kind), "alarm_raised");
}

TEST(RequestTest, ArgumentsAreCheckedAsTheLinkChecksThem) {
  // Fields run address, kind, start, count, values. Reading 2 registers from 65535 would end at
  // 65536, one too far. For writes the values decide, not the count: it is 0 in all three, yet one
  // value passes and 124 values break the limit of 123.
  const struct {
    TRequest request;
    std::string error;
  } cases[] = {
      {{1, TRequestKind::rkReadHoldingRegisters, 1, 61, {}}, ""},
      {{0, TRequestKind::rkReadHoldingRegisters, 1, 61, {}}, "Value must be between 1 and 247"},
      {{248, TRequestKind::rkReadHoldingRegisters, 1, 61, {}}, "Value must be between 1 and 247"},
      {{1, TRequestKind::rkReadHoldingRegisters, 1, 126, {}},
       "Register count must be between 1 and 125"},
      {{1, TRequestKind::rkReadHoldingRegisters, 65535, 2, {}}, "Register range exceeds 65535"},
      {{1, TRequestKind::rkWriteSingleRegister, 30008, 0, {5}}, ""},
      {{1, TRequestKind::rkWriteSingleRegister, 30008, 0, {}},
       "A single register write takes one value"},
      {{1, TRequestKind::rkWriteMultipleRegisters, 401, 0, modbus::TRegValues(124, 0)},
       "Register count must be between 1 and 123"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CheckRequest(c.request), c.error);
}

} // namespace
