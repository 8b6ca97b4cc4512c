// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's line as a table of scripted exchanges: the panel's poll, a key press, a parameter
// write, a monitored unit's poll, a retry, a foreign reply and a lost line, each answered (or
// not) by a scripted controller on the pseudo-terminal. For each: the frames the line service's
// observers see with their transaction tags, the outcome the requester gets, the unit's health
// counts and the events.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "line/line_service.h"
#include "modbus/checksum.h"
#include "panel_fixture.h"

namespace panel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WithCrc(Bytes frame) {
  modbus::AppendCRC16(frame);
  return frame;
}

Bytes LiveReply(std::uint8_t address) {
  Bytes f = {address, 0x03, 122};
  for (int reg = 1; reg <= 61; ++reg) {
    f.push_back(0);
    f.push_back(reg <= 3 ? static_cast<std::uint8_t>(reg * 11) : reg == 60 ? 0x40 : 0);
  }
  return WithCrc(f);
}

// What the scripted controller does with each request it is sent, in turn.
enum class TAnswer { aLive, aEcho, aWriteReply, aSilence, aForeign };

struct TExchangeCase {
  const char *Name;
  // Puts the request on the line (through the cycle, as the panel's code does).
  std::function<void(TPollingCycle &, line::TReplyHandler)> Ask;
  std::vector<TAnswer> Answers; // one per attempt
  std::uint32_t MaxRetries;
  std::uint8_t Address;
  // The frames observers see: direction and attempt, in order ("s1" sent on attempt 1, "r1"
  // received for it, "-1" silence for it).
  std::vector<std::string> Frames;
  modbus::TReplyStatus Outcome;
  std::uint64_t Valid, NoReply, Invalid;
};

line::TRequest LiveRead() {
  line::TRequest r;
  r.Start = 1;
  r.Count = 61;
  return r;
}

void Poll(TPollingCycle &cycle, line::TReplyHandler done) {
  cycle.SubmitToSelected(LiveRead(), std::move(done));
}

std::string NameOf(const ::testing::TestParamInfo<TExchangeCase> &info) {
  return info.param.Name;
}

class PanelLineTable : public PanelFixture, public ::testing::WithParamInterface<TExchangeCase> {
protected:
  struct TListener : line::TLineListener {
    std::vector<line::TLineEvent> Events;
    void Event(const line::TLineEvent &e) override { Events.push_back(e); }
  };

  void SetUp() override {
    Connection().SetReceiveTimeout(150);
    // Both off the schedule, so that only the exchange under test is on the line.
    service().SetUnits({{"Gerador 01", 1, false}, {"Gerador 02", 2, false}});
    service().SetSchedule({.ChosenAddress = 1, .OthersInterval = std::chrono::hours(1)});
    service().AddListener(&listener);
    observer = service().AddFrameObserver([this](const line::TFrame &frame) {
      const bool sent = frame.Direction == line::TFrameDirection::fdSent;
      frames.push_back(std::string(sent                  ? "s"
                                   : frame.Bytes.empty() ? "-"
                                                         : "r") +
                       std::to_string(frame.Attempt));
      transactions.push_back(frame.TransactionId);
    });
  }
  void TearDown() override {
    service().RemoveFrameObserver(observer);
    service().RemoveListener(&listener);
  }
  line::TLineService &service() { return panel.Cycle.Line(); }

  // Plays the controller: answers each request that arrives as the script says, until the
  // requester heard back.
  void Play(const std::vector<TAnswer> &answers, const int &replies, int expected) {
    std::size_t next = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Bytes pending;
    while (replies < expected && std::chrono::steady_clock::now() < until) {
      Connection().ProcessMessages(std::chrono::milliseconds(5));
      const Bytes got = pty.Read(64, std::chrono::milliseconds(5));
      pending.insert(pending.end(), got.begin(), got.end());
      if (pending.size() < 8 || next >= answers.size())
        continue;
      const Bytes request = pending;
      pending.clear();
      switch (answers[next++]) {
      case TAnswer::aLive:
        pty.Write(LiveReply(request[0]));
        break;
      case TAnswer::aEcho:
        pty.Write(Bytes(request.begin(), request.begin() + 8));
        break;
      case TAnswer::aWriteReply:
        pty.Write(WithCrc({request[0], 0x10, request[2], request[3], request[4], request[5]}));
        break;
      case TAnswer::aSilence:
        break;
      case TAnswer::aForeign:
        pty.Write(WithCrc({9, 0x03, 2, 0, 1}));
        break;
      }
    }
  }

  TListener listener;
  line::TObserverId observer = 0;
  std::vector<std::string> frames;
  std::vector<std::uint32_t> transactions;
};

TEST_P(PanelLineTable, FramesOutcomeHealthAndEvents) {
  const TExchangeCase &c = GetParam();
  Connection().SetMaxRetries(c.MaxRetries);
  GoOnline();
  int replies = 0;
  modbus::TReplyStatus outcome = modbus::rsNoReply;
  c.Ask(panel.Cycle, [&](const line::TReply &reply) {
    ++replies;
    outcome = reply.Info.ReplyStatus;
  });
  Play(c.Answers, replies, 1);
  EXPECT_EQ(replies, 1) << "the requester heard back once";
  EXPECT_EQ(outcome, c.Outcome);
  EXPECT_EQ(frames, c.Frames);
  for (std::uint32_t id : transactions)
    EXPECT_EQ(id, transactions.front()) << "one transaction: a retry keeps its id";
  const line::TUnitHealth &health = service().Health(c.Address);
  EXPECT_EQ(health.Valid, c.Valid);
  EXPECT_EQ(health.NoReply, c.NoReply);
  EXPECT_EQ(health.Invalid, c.Invalid) << "bytes came back: garbled, not silent";
  EXPECT_TRUE(listener.Events.empty()) << "one exchange loses no unit";
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, PanelLineTable,
    ::testing::Values(
        TExchangeCase{
            "PanelPoll", Poll, {TAnswer::aLive}, 1, 1, {"s1", "r1"}, modbus::rsValidReply, 1, 0, 0},
        TExchangeCase{"KeyPress",
                      [](TPollingCycle &cycle, line::TReplyHandler done) {
                        line::TRequest key;
                        key.Kind = line::TRequestKind::rkWriteSingleRegister;
                        key.Start = 30008;
                        key.Values = {5};
                        cycle.SubmitToSelected(key, std::move(done));
                      },
                      {TAnswer::aEcho},
                      1,
                      1,
                      {"s1", "r1"},
                      modbus::rsValidReply,
                      1,
                      0,
                      0},
        TExchangeCase{"ParameterWrite",
                      [](TPollingCycle &cycle, line::TReplyHandler done) {
                        line::TRequest write;
                        write.Kind = line::TRequestKind::rkWriteMultipleRegisters;
                        write.Start = 401;
                        write.Values.assign(47, 7);
                        cycle.SubmitToSelected(write, std::move(done));
                      },
                      {TAnswer::aWriteReply},
                      1,
                      1,
                      {"s1", "r1"},
                      modbus::rsValidReply,
                      1,
                      0,
                      0},
        TExchangeCase{"MonitoredUnit",
                      [](TPollingCycle &cycle, line::TReplyHandler done) {
                        line::TRequest read = LiveRead();
                        read.Address = 2;
                        cycle.Submit(read, std::move(done));
                      },
                      {TAnswer::aLive},
                      1,
                      2,
                      {"s1", "r1"},
                      modbus::rsValidReply,
                      1,
                      0,
                      0},
        TExchangeCase{"Retry",
                      Poll,
                      {TAnswer::aSilence, TAnswer::aLive},
                      2,
                      1,
                      {"s1", "-1", "s2", "r2"},
                      modbus::rsValidReply,
                      1,
                      0,
                      0},
        TExchangeCase{"ForeignReply",
                      Poll,
                      {TAnswer::aForeign},
                      1,
                      1,
                      {"s1", "r1", "-1"},
                      modbus::rsNoReply,
                      0,
                      0,
                      1}),
    NameOf);

// Three silent polls lose the selected unit, its answer brings it back, and a lost line loses
// every unit on the list at once: the selected unit's loss and return are events like any
// other unit's.
TEST_F(PanelFixture, TheSelectedUnitsLossAndReturnAreEventsAndALostLineLosesEveryUnit) {
  struct TListener : line::TLineListener {
    std::vector<std::pair<std::uint8_t, line::TEventKind>> Events;
    void Event(const line::TLineEvent &e) override { Events.push_back({e.Address, e.Kind}); }
  } listener;
  line::TLineService &service = panel.Cycle.Line();
  service.SetUnits({{"Gerador 01", 1, false}, {"Gerador 02", 2, false}});
  service.SetSchedule({.ChosenAddress = 1, .OthersInterval = std::chrono::hours(1)});
  service.AddListener(&listener);
  Connection().SetReceiveTimeout(100);
  GoOnline();
  const auto tick = [&](bool answer) {
    panel.Cycle.PollTick();
    ASSERT_EQ(NextRequest(8).size(), 8u);
    if (answer)
      pty.Write(LiveReply(1));
    for (int i = 0; i < 100 && panel.Cycle.LiveReadWaiting(); ++i)
      Connection().ProcessMessages(std::chrono::milliseconds(10));
  };
  tick(true);
  tick(false);
  tick(false);
  EXPECT_TRUE(listener.Events.empty());
  tick(false);
  ASSERT_EQ(listener.Events.size(), 1u);
  EXPECT_EQ(listener.Events[0], std::make_pair(std::uint8_t(1), line::TEventKind::ekUnitLost));
  tick(true);
  ASSERT_EQ(listener.Events.size(), 2u);
  EXPECT_EQ(listener.Events[1], std::make_pair(std::uint8_t(1), line::TEventKind::ekUnitBack));
  EXPECT_TRUE(service.HasState(1)) << "the selected unit's block is decoded by the service too";

  panel.Cycle.DeviceLost(EIO, "gone");
  EXPECT_FALSE(Connection().Active());
  // Both units lost at once (unit 2 was never asked: it is lost as well).
  std::vector<std::uint8_t> lost;
  for (std::size_t i = 2; i < listener.Events.size(); ++i)
    if (listener.Events[i].second == line::TEventKind::ekUnitLost)
      lost.push_back(listener.Events[i].first);
  EXPECT_EQ(lost, (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(service.Health(1).Status, line::TUnitStatus::usLost);
  service.RemoveListener(&listener);
}

} // namespace
} // namespace panel::testing
