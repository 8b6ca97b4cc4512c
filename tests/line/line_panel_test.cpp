// SPDX-License-Identifier: GPL-3.0-or-later
// The service on the panel's line: the selected unit is on its list but off the schedule (the
// panel's tick asks it through Submit), the others are polled in turn. Every exchange's outcome
// is the service's, the selected unit's included: its health, its loss and return as events,
// and none of its exchanges counted as another unit's wait.

#include <gtest/gtest.h>

#include "line/line_service.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace line;
using namespace std::chrono_literals;

struct Recorder : TLineListener {
  std::vector<TLineEvent> Events;
  void Event(const TLineEvent &event) override { Events.push_back(event); }
  int Count(std::uint8_t address, TEventKind kind) const {
    int n = 0;
    for (const TLineEvent &e : Events)
      n += e.Address == address && e.Kind == kind;
    return n;
  }
};

TEST(LinePanelTest, TheSelectedUnitsSilenceIsItsOwnOutcomeAndNoOtherUnitsWait) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2"});
  ASSERT_EQ(sim.SendCommand("@1 mute on"), "ok");
  modbus::TModbusConnection connection;
  connection.SetPort(sim.LinkPath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  connection.SetReceiveTimeout(1000);
  connection.SetMaxRetries(1);
  // The panel's tick: unit 1, which stays silent, asked again as soon as it answered nothing.
  int panelExchanges = 0;
  bool panelAsking = true;
  Recorder recorder;
  std::function<void()> ask;
  TLineService service(connection, TLineService::TLineUse::luPanel);
  service.SetUnits({{"G1", 1, false}, {"G2", 2, true}});
  service.SetSchedule({.ChosenAddress = 1, .OthersInterval = 0ms});
  service.AddListener(&recorder);
  ask = [&] {
    service.SubmitPoll({.Address = 1, .Start = 1, .Count = 61, .Values = {}},
                       [&](const TReply &reply) {
                         if (!panelAsking)
                           return;
                         EXPECT_EQ(reply.Info.ReplyStatus, modbus::rsNoReply);
                         ++panelExchanges;
                         ask();
                       });
  };
  connection.Open();
  ask();
  service.Start();
  ASSERT_TRUE(service.RunUntil([&] { return service.Health(2).Requests >= 4; }, 30s));
  panelAsking = false;
  service.Stop();
  service.RunUntil([&] { return !service.Busy(); }, 5s);

  const TUnitHealth &other = service.Health(2);
  EXPECT_GE(panelExchanges, 3) << "unit 1's polls and unit 2's took turns";
  EXPECT_EQ(other.Valid, other.Requests);
  EXPECT_EQ(other.Status, TUnitStatus::usAnswering);
  // Unit 2 answers within a few ms on an unpaced line; the second unit 1's exchange held the
  // line before it is no part of that.
  EXPECT_LT(other.P95Response, 500ms);

  const TUnitHealth &selected = service.Health(1);
  EXPECT_EQ(selected.NoReply, selected.Requests);
  EXPECT_EQ(selected.Status, TUnitStatus::usLost);
  EXPECT_EQ(selected.Backoff, 0ms) << "off the schedule: the panel keeps its own pace";
  EXPECT_EQ(recorder.Count(1, TEventKind::ekUnitLost), 1);

  // It answers again: its return is recorded like any unit's.
  ASSERT_EQ(sim.SendCommand("@1 mute off"), "ok");
  bool back = false;
  service.Submit({.Address = 1, .Start = 1, .Count = 61, .Values = {}}, [&](const TReply &reply) {
    back = reply.Info.ReplyStatus == modbus::rsValidReply;
  });
  ASSERT_TRUE(service.RunUntil([&] { return back; }, 10s));
  EXPECT_EQ(recorder.Count(1, TEventKind::ekUnitBack), 1);
  EXPECT_TRUE(service.HasState(1));
  connection.Close();
}

} // namespace

#endif
