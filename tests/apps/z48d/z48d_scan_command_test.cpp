// SPDX-License-Identifier: GPL-3.0-or-later
// z48d --scan LINE_ID, the program as a site box's technician runs it with the daemon stopped:
// it opens the configured line itself, finds its settings and the units on it, and prints the
// table; an unknown line is refused with the lines there are.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;

TEST(DaemonScanCommand, FindsTheUnitsOfTheConfiguredLineAndRefusesAnUnknownOne) {
  z48dtest::TDaemonSite site("enabled = false\n");
  const fleettest::TRun scan =
      fleettest::Run({Z48D_PATH, "--config", site.ConfigPath(), "--scan", "tty"}, 60s);
  ASSERT_EQ(scan.Code, 0) << scan.Out;
  EXPECT_NE(scan.Out.find("settings: 9600 8N1 (found by the scan)"), std::string::npos) << scan.Out;
  // The simulator answers at 1 and 2, nothing else on the line does.
  std::vector<unsigned> addresses;
  std::istringstream lines(scan.Out);
  for (std::string line; std::getline(lines, line);) {
    unsigned address = 0, ident = 0; // a row: its address, then the identification it read
    if (std::sscanf(line.c_str(), "%u %u", &address, &ident) == 2)
      addresses.push_back(address);
  }
  EXPECT_EQ(addresses, (std::vector<unsigned>{1, 2})) << scan.Out;

  const fleettest::TRun unknown =
      fleettest::Run({Z48D_PATH, "--config", site.ConfigPath(), "--scan", "nenhuma"}, 10s);
  EXPECT_EQ(unknown.Code, 2);
}

} // namespace
