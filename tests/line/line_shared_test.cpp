// SPDX-License-Identifier: GPL-3.0-or-later
// The service on a line it shares with another client (the panel's, bound first for unit 1):
// that client's exchanges are neither counted nor timed as the service's units.

#include <gtest/gtest.h>

#include "line/line_service.h"
#include "modbus/modbus_client.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace line;
using namespace std::chrono_literals;

TEST(LineSharedTest, AnotherClientsSilentExchangeIsNotTheUnitsWaitNorItsFailure) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2"});
  ASSERT_EQ(sim.SendCommand("@1 mute on"), "ok");
  modbus::TModbusConnection connection;
  connection.SetPort(sim.LinkPath());
  connection.SetBaudRate(modbus::br9600);
  connection.SetParity(modbus::psNone);
  connection.SetReceiveTimeout(1000);
  connection.SetMaxRetries(1);
  // The panel's client asks unit 1, which stays silent: each of its exchanges holds the line
  // for the whole time-out, and it asks again at once.
  modbus::TModbusClient panel;
  panel.SetServerAddress(1);
  panel.SetConnection(&connection);
  int panelExchanges = 0;
  bool panelAsking = true;
  panel.OnHoldingRegistersRead = [&](modbus::TModbusClient &, const modbus::TTransactionInfo &info,
                                     modbus::Word, modbus::Word, const modbus::TRegValues &) {
    EXPECT_EQ(info.ReplyStatus, modbus::rsNoReply);
    ++panelExchanges;
    if (panelAsking)
      panel.ReadHoldingRegisters(1, 61, 0);
  };
  TLineService service(connection, TLineService::TLineUse::luShared);
  service.SetUnits({{"G2", 2, true}});
  service.SetSchedule({.ChosenAddress = 0, .OthersInterval = 0ms});
  connection.Open();
  panel.ReadHoldingRegisters(1, 61, 0);
  service.Start();
  ASSERT_TRUE(service.RunUntil([&] { return service.Health(2).Requests >= 4; }, 30s));
  panelAsking = false;
  service.Stop();
  service.RunUntil([&] { return !service.Busy(); }, 5s);
  connection.Close();

  const TUnitHealth &health = service.Health(2);
  EXPECT_GE(panelExchanges, 3) << "each poll of unit 2 waited behind one of the panel's";
  EXPECT_EQ(health.Valid, health.Requests);
  EXPECT_EQ(health.NoReply + health.Invalid, 0u);
  EXPECT_EQ(health.Status, TUnitStatus::usAnswering);
  // Unit 2 answers within a few ms on an unpaced line; the second the panel's exchange held
  // the line before it is no part of that.
  EXPECT_LT(health.P95Response, 500ms);
}

} // namespace

#endif
