// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel on a pseudo-terminal with a recording host: the test plays the controller on the
// master side of the line.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "fake_host.h"
#include "panel/cycle/panel.h"
#include "support/pty_pair.h"

namespace panel::testing {

inline constexpr const char *kMissingPort = "/nonexistent/ttyZ48";

class PanelFixture : public ::testing::Test {
protected:
  PanelFixture() {
    host.Cycle = &panel.Cycle;
    Connection().SetPort(pty.SlavePath());
    // Short enough that a silent line does not hold up closing the connection.
    Connection().SetReceiveTimeout(100);
  }

  modbus::TModbusConnection &Connection() { return panel.Cycle.ModbusConnection1(); }

  // Turns the switch on with a working port and forgets the calls so far.
  void GoOnline() {
    host.Flip(true);
    ASSERT_TRUE(panel.Cycle.Run().Online);
    host.Calls.clear();
  }

  // Reads the next request the panel put on the line.
  std::vector<std::uint8_t> NextRequest(std::size_t size) {
    return pty.Read(size, std::chrono::milliseconds(3000));
  }

  // Returns what arrives on the line within a short quiet period (nothing, usually).
  std::vector<std::uint8_t> Quiet() {
    return pty.ReadUntilQuiet(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
  }

  testsupport::PtyPair pty;
  TDefaultRegionalSettings regional{[] { return TTimeOfDay{12, 34, 56}; }};
  FakeHost host;
  TPanel panel{host, regional};
};

} // namespace panel::testing
