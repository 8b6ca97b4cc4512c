// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop notifications' decisions: off by default, the selected unit only unless every
// generator is monitored, a mains failure only once it lasted 10 s; and the events of the
// panel's own reads that feed them.

#include <gtest/gtest.h>

#include <vector>

#include "linewatch/desktop_notices.h"
#include "linewatch/panel_events.h"
#include "controller/live_registers.h"

namespace {

using namespace std::chrono_literals;
using linewatch::TDesktopNotice;
using linewatch::TDesktopNotices;
using line::TEventKind;

// Drives TDesktopNotices with a made-up clock: each time is t0 plus an offset handed to Event or
// Tick, so a hold of many seconds is tested without waiting. What OnNotice delivers is collected
// in sent. The scope starts as unit 1 alone, with units 1 and 2 named.
struct TNoticesFixture : ::testing::Test {
  TNoticesFixture() {
    notices.OnNotice = [this](const TDesktopNotice &n) { sent.push_back(n); };
    notices.SetUnitName(1, "Gerador 1");
    notices.SetUnitName(2, "Reserva");
    notices.SetScope(false, 1);
  }
  void Event(std::uint8_t address, TEventKind kind, TDesktopNotices::TClock::duration at,
             std::string text = {}, int code = 0) {
    // The wall-clock stamp inside the event is simply the present moment; the offset that the
    // tests reason with travels separately, as the second argument.
    notices.Event({line::TWallClock::now(), address, kind, code, 0, std::move(text)}, t0 + at);
  }
  TDesktopNotices notices;
  std::vector<TDesktopNotice> sent;
  const TDesktopNotices::TClock::time_point t0{std::chrono::hours(1)};
};

TEST_F(TNoticesFixture, OffByDefaultNothingIsSent) {
  Event(1, TEventKind::ekAlarmRaised, 0s, "  Alta Temperatura  ", 3);
  Event(1, TEventKind::ekUnitLost, 1s);
  Event(1, TEventKind::ekMainsFailed, 2s);
  // Far beyond the 10 s hold, so a mains failure put on hold while notices are off would show up
  // here.
  notices.Tick(t0 + 60s);
  EXPECT_TRUE(sent.empty());
}

// Five events give three notices: the mode change and the cleared alarm produce none. The alarm
// text loses its surrounding spaces, and an empty text falls back to the alarm's code.
TEST_F(TNoticesFixture, AlarmAndLostUnitAtOnceWithNameAndText) {
  notices.SetEnabled(true);
  Event(1, TEventKind::ekAlarmRaised, 0s, "  Alta Temperatura  ", 3);
  Event(1, TEventKind::ekAlarmRaised, 1s, "", 14); // no text in the controller's table
  Event(1, TEventKind::ekUnitLost, 2s);
  Event(1, TEventKind::ekModeChanged, 3s);
  Event(1, TEventKind::ekAlarmCleared, 4s);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].Title.Portuguese(), "Gerador 1: alarme");
  EXPECT_EQ(sent[0].Body.Portuguese(), "Alta Temperatura");
  EXPECT_EQ(sent[0].Address, 1);
  EXPECT_TRUE(sent[0].Urgent);
  EXPECT_EQ(sent[1].Body.Portuguese(), "Alarme 14");
  EXPECT_EQ(sent[2].Title.Portuguese(), "Gerador 1: sem resposta");
  EXPECT_EQ(sent[2].Body.Portuguese(), "O controlador no endereço 1 não responde.");
}

TEST_F(TNoticesFixture, OtherUnitsOnlyWhileEveryGeneratorIsMonitored) {
  notices.SetEnabled(true);
  Event(2, TEventKind::ekAlarmRaised, 0s, "Sobrecarga", 8);
  EXPECT_TRUE(sent.empty());
  // Widening the scope does not bring back the alarm refused before it: the count below is 2, from
  // the two later events alone.
  notices.SetScope(true, 1);
  Event(2, TEventKind::ekAlarmRaised, 1s, "Sobrecarga", 8);
  Event(9, TEventKind::ekUnitLost, 2s); // a unit with no name in the list
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Title.Portuguese(), "Reserva: alarme");
  EXPECT_EQ(sent[0].Address, 2);
  EXPECT_EQ(sent[1].Title.Portuguese(), "Gerador no endereço 9: sem resposta");
}

TEST_F(TNoticesFixture, MainsFailureOnlyAfterTenSecondsAndOnce) {
  notices.SetEnabled(true);
  struct {
    const char *What;
    std::vector<std::pair<TEventKind, std::chrono::milliseconds>> Events;
    std::size_t Sent;
  } cases[] = {
      {"a 5 s failure", {{TEventKind::ekMainsFailed, 0ms}, {TEventKind::ekMainsReturned, 5000ms}}, 0},
      {"back just before the hold", {{TEventKind::ekMainsFailed, 0ms}, {TEventKind::ekMainsReturned, 9500ms}}, 0},
      {"a 20 s failure", {{TEventKind::ekMainsFailed, 0ms}, {TEventKind::ekMainsReturned, 20000ms}}, 1},
      {"lost meanwhile", {{TEventKind::ekMainsFailed, 0ms}, {TEventKind::ekUnitLost, 3000ms}}, 1},
  };
  // Every case restarts at t0 on the same object, so a case has to end with no failure still on
  // hold.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    sent.clear();
    // Events are matched by equality with the step, so their times must be multiples of 500 ms or
    // they would never be delivered. 9500 ms is the last step before the hold ends.
    for (auto at = 0ms; at <= 25000ms; at += 500ms) {
      for (const auto &[kind, when] : c.Events)
        if (when == at)
          Event(1, kind, at);
      // Ticking after the step's events lets a return delivered at this step count before the hold
      // is examined.
      notices.Tick(t0 + at);
    }
    ASSERT_EQ(sent.size(), c.Sent);
  }
  // Here sent still holds the notices of the table's last case, so "lost meanwhile" has to stay
  // last. Its unit is lost at 3 s, and the ticks up to 25 s add no mains notice.
  EXPECT_EQ(sent[0].Title.Portuguese(), "Gerador 1: sem resposta")
      << "the lost unit, not its mains";

  sent.clear();
  Event(1, TEventKind::ekMainsFailed, 0s);
  notices.Tick(t0 + 9s);
  EXPECT_TRUE(sent.empty());
  // The limit is inclusive: nothing at 9 s, the notice at exactly 10 s.
  notices.Tick(t0 + 10s);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Title.Portuguese(), "Gerador 1: falha da rede");
  EXPECT_FALSE(sent[0].Urgent);
  notices.Tick(t0 + 30s);
  EXPECT_EQ(sent.size(), 1u) << "told once";

  sent.clear();
  Event(1, TEventKind::ekMainsFailed, 0s);
  notices.SetEnabled(false);
  notices.SetEnabled(true);
  notices.Tick(t0 + 20s);
  EXPECT_TRUE(sent.empty()) << "switching off drops what was on hold";
}

// Builds a live block of zeros except for the alarm code and status word, indexed by register
// number less the block's first register. The automatic mode bit is set in every block, so two
// blocks can differ only in alarm and mains.
modbus::TRegValues LiveBlock(std::uint16_t alarm, bool mainsOk) {
  modbus::TRegValues v(panel::kLiveRegCount, 0);
  v[panel::kRegAlarmCode - panel::kLiveFirstReg] = alarm;
  v[panel::kRegStatusWord - panel::kLiveFirstReg] =
      static_cast<modbus::Word>(panel::kStatusModeAuto | (mainsOk ? panel::kStatusMainsOk : 0));
  return v;
}

TEST(PanelEvents, ChangesBetweenBlocksAndALostUnitAfterThreeFailedReads) {
  linewatch::TPanelEvents events;
  std::vector<line::TLineEvent> seen;
  events.OnEvent = [&](const line::TLineEvent &e) { seen.push_back(e); };
  modbus::TTransactionInfo ok;
  ok.ServerAddress = 3;
  ok.ReplyStatus = modbus::rsValidReply;
  modbus::TTransactionInfo failed = ok;
  failed.ReplyStatus = modbus::rsNoReply;
  const auto read = [&](const modbus::TTransactionInfo &info, const modbus::TRegValues &v) {
    events.HoldingRegistersRead(info, panel::kLiveFirstReg, panel::kLiveRegCount, v);
  };
  read(ok, LiveBlock(0, true));
  EXPECT_TRUE(seen.empty()) << "a first block has nothing to compare with";
  // Two differences from the block before, mains gone and alarm 3, give two events, the mains one
  // first.
  read(ok, LiveBlock(3, false));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Kind, TEventKind::ekMainsFailed);
  EXPECT_EQ(seen[1].Kind, TEventKind::ekAlarmRaised);
  EXPECT_EQ(seen[1].Code, 3);
  EXPECT_EQ(seen[1].Address, 3);
  seen.clear();
  // These blocks carry alarm 0 where the last good one had 3, yet no cleared alarm is reported:
  // the values of a failed read are not compared.
  for (int i = 0; i < 3; ++i)
    read(failed, LiveBlock(0, false));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Kind, TEventKind::ekUnitLost);
  // The same values as the last good read, but after a loss they still give two events, ekUnitBack
  // being the second.
  read(ok, LiveBlock(3, false));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Kind, TEventKind::ekUnitBack);
}

} // namespace
