// SPDX-License-Identifier: GPL-3.0-or-later
// The connection's device loss is the service's line lost: a pseudo-terminal hung up under a
// poll loses every unit, drops what waits, tells the owner, and the owner's reopen (on another
// device here, z48sim) brings the units back. The owner's own events stay its own throughout.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "line/line_service.h"
#include "support/pty_pair.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace line;
using namespace std::chrono_literals;

struct Events : TLineListener {
  void Event(const TLineEvent &e) override { kinds.emplace_back(e.Kind, e.Address); }
  bool Has(TEventKind kind, std::uint8_t address) const {
    return std::find(kinds.begin(), kinds.end(), std::make_pair(kind, address)) != kinds.end();
  }
  std::vector<std::pair<TEventKind, std::uint8_t>> kinds;
};

TEST(LineDeviceLostTest, AHungUpPortIsTheLineLostAndAReopenBringsTheUnitsBack) {
  testsupport::PtyPair pty(/*keepSlaveOpen=*/false);
  modbus::TModbusConnection connection;
  connection.SetPort(pty.SlavePath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  connection.SetReceiveTimeout(300);
  int ownerLost = 0;
  int ownerFrames = 0;
  connection.OnDeviceLost = [&](modbus::TModbusConnection &, int, const std::string &) {
    ++ownerLost;
  };
  connection.OnFrameSend = [&](modbus::TModbusConnection &, const modbus::TFrameData &) {
    ++ownerFrames;
  };
  auto owned = std::make_unique<TLineService>(connection);
  TLineService &service = *owned;
  EXPECT_TRUE(connection.ReplyEndsByLength());
  Events events;
  service.AddListener(&events);
  service.SetUnits({{"G1", 1, true}, {"G2", 2, true}});
  service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms, .OthersInterval = 0ms});
  std::string lostReason;
  int lost = 0;
  service.OnLineLost = [&](int, const std::string &reason) {
    ++lost;
    lostReason = reason;
    connection.Close(); // as an owner does; it opens the port again later
  };
  connection.Open();
  service.Start();
  // The first poll is on the line (nobody answers it); a key press waits behind it.
  ASSERT_EQ(pty.Read(8, 2s).size(), 8u);
  bool keyAnswered = false;
  TRequest key;
  key.Address = 2;
  key.Kind = TRequestKind::rkWriteSingleRegister;
  key.Start = 30008;
  key.Count = 1;
  key.Values = {5};
  service.Submit(key, [&](const TReply &reply) {
    keyAnswered = true;
    EXPECT_EQ(reply.Info.ReplyStatus, modbus::rsNoReply);
  });

  pty.HangUp();
  ASSERT_TRUE(service.RunUntil([&] { return lost > 0; }, 5s));
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(ownerLost, 1) << "the owner hears of the lost device too";
  EXPECT_NE(lostReason.find(pty.SlavePath()), std::string::npos) << lostReason;
  EXPECT_TRUE(keyAnswered) << "a request waiting for the line is answered as dropped";
  EXPECT_FALSE(service.Running());
  EXPECT_FALSE(service.Busy()) << "the poll on the line does not hold the reopened line";
  for (std::uint8_t a : {1, 2}) {
    EXPECT_EQ(service.Health(a).Status, TUnitStatus::usLost);
    EXPECT_EQ(service.Health(a).Backoff, 0ms) << "asked at once on the reopened line";
    EXPECT_TRUE(events.Has(TEventKind::ekUnitLost, a));
  }

  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2"});
  connection.SetPort(sim.LinkPath());
  connection.Open();
  service.Start();
  EXPECT_TRUE(service.RunUntil(
      [&] {
        return events.Has(TEventKind::ekUnitBack, 1) && events.Has(TEventKind::ekUnitBack, 2);
      },
      5s));
  service.Stop();
  service.RunUntil([&] { return !service.Busy(); }, 5s);
  EXPECT_GT(ownerFrames, 2);
  owned.reset();
  EXPECT_TRUE(connection.OnFrameSend && connection.OnDeviceLost)
      << "the service leaves the owner's events as it found them";
  connection.Close();
}

} // namespace

#endif
