// SPDX-License-Identifier: GPL-3.0-or-later
// The view throttle, the health rows and the button lamps.
#include <gtest/gtest.h>

#include "linewatch/health_row.h"
#include "linewatch/unit_lamp.h"
#include "linewatch/view_throttle.h"

namespace {

using namespace std::chrono_literals;
using linewatch::TViewThrottle;

// The clock is simulated, so nothing waits. The change at 0 ms is due at once and the loop picks
// it up at 1 ms; after that an update falls due 100 ms after the last one, at 101, 201 and so on
// to 901, which makes ten.
TEST(ViewThrottleTest, AFrameEveryMillisecondRedrawsTenTimesASecond) {
  TViewThrottle throttle(100ms);
  const auto start = TViewThrottle::TClock::time_point{} + 1h;
  auto due = TViewThrottle::TClock::time_point::max(); // max: no update on its way
  int updates = 0;
  for (int ms = 0; ms < 1000; ++ms) {
    const auto now = start + std::chrono::milliseconds(ms);
    if (now >= due) {
      throttle.Updated(now);
      ++updates;
      due = TViewThrottle::TClock::time_point::max();
    }
    // Changed gives a time only when an update has to be arranged. An empty result means one is
    // already on its way, and due must then keep its value.
    if (auto when = throttle.Changed(now))
      due = *when;
  }
  EXPECT_EQ(updates, 10);
  // The first change after a quiet spell shows at once.
  const auto later = start + 5s;
  // Updated ends the wait left over from the loop. The next change comes four seconds later, well
  // past the 100 ms, so it is due immediately; the second call gets nothing because that update is
  // still pending.
  throttle.Updated(start + 1s);
  EXPECT_EQ(throttle.Changed(later), later);
  EXPECT_EQ(throttle.Changed(later), std::nullopt);
}

TEST(HealthRowTest, CountsStateAndTimes) {
  line::TUnitHealth h;
  linewatch::THealthRow row = linewatch::MakeHealthRow("Grupo 3", 3, h);
  EXPECT_EQ(row.State.Portuguese(), "sem dados");
  EXPECT_EQ(row.LastAnswer, "—");
  EXPECT_EQ(row.Median, "—");
  // Failed adds up the three kinds of failure, 2 + 1 + 3 = 6. The codes split the exceptions: two
  // with code 2 and one with code 4.
  h.Valid = 10;
  h.NoReply = 2;
  h.Invalid = 1;
  h.Exceptions = 3;
  h.ExceptionsByCode = {{2, 2}, {4, 1}};
  // From 10 ms up the times are rounded to whole milliseconds: 41.6 gives 42 and 88.4 gives 88.
  h.MedianResponse = 41'600us;
  h.P95Response = 88'400us;
  h.Status = line::TUnitStatus::usLost;
  row = linewatch::MakeHealthRow("Grupo 3", 3, h);
  EXPECT_EQ(row.Address, "3");
  EXPECT_EQ(row.State.Portuguese(), "perdido");
  EXPECT_EQ(row.Valid, "10");
  EXPECT_EQ(row.Failed, "6");
  EXPECT_EQ(row.FailuresByKind.Portuguese(),
            "sem resposta 2, inválidas 1, exceções 3 (2: 2, 4: 1)");
  EXPECT_EQ(row.Median, "42 ms");
  EXPECT_EQ(row.P95, "88 ms");
  // Off-line the counts stay, the state does not.
  row = linewatch::MakeHealthRow("Grupo 3", 3, h, /*offline=*/true);
  EXPECT_EQ(row.State.Portuguese(), "fora de linha");
  EXPECT_EQ(row.Status, line::TUnitStatus::usUnknown);
  EXPECT_EQ(row.Valid, "10");
}

// A gateway on the network answers in well under a millisecond: tenths below 10 ms.
TEST(HealthRowTest, ResponseTimesInTenthsBelowTenMilliseconds) {
  // The limit applies to the rounded value: 9.949 ms is still 9,9, while 9.950 would round to 10,0
  // and is written as 10.
  const struct {
    std::chrono::microseconds median;
    const char *text;
  } cases[] = {
      {420us, "0,4 ms"},  {49us, "0,0 ms"},      {9'949us, "9,9 ms"},
      {9'950us, "10 ms"}, {141'499us, "141 ms"},
  };
  for (const auto &c : cases) {
    line::TUnitHealth h;
    h.Valid = 1;
    h.MedianResponse = c.median;
    EXPECT_EQ(linewatch::MakeHealthRow("G", 1, h).Median, c.text) << c.median.count();
  }
}

// An alarm shows only on a unit that answers. With alarm 7 a failing unit keeps lsFailing, the
// lamp it shares with a lost one.
TEST(UnitLampTest, StatusAndAlarm) {
  struct {
    line::TUnitStatus status;
    std::uint8_t alarm;
    linewatch::TLampState lamp;
  } const cases[] = {
      {line::TUnitStatus::usUnknown, 0, linewatch::TLampState::lsDark},
      {line::TUnitStatus::usAnswering, 0, linewatch::TLampState::lsAnswering},
      {line::TUnitStatus::usAnswering, 7, linewatch::TLampState::lsAlarm},
      {line::TUnitStatus::usFailing, 7, linewatch::TLampState::lsFailing},
      {line::TUnitStatus::usLost, 0, linewatch::TLampState::lsFailing},
  };
  for (const auto &c : cases) {
    line::TUnitHealth h;
    h.Status = c.status;
    EXPECT_EQ(linewatch::LampOf(h, c.alarm), c.lamp) << line::StatusName(c.status) << int(c.alarm);
  }
}

} // namespace
