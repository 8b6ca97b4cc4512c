// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb against the simulated controller (z48sim), a server written apart from this client.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/sim_process.h"
#include "tool_process.h"

namespace toolstest {
namespace {

#ifdef Z48SIM_PATH

// Returns the number of "REGISTER VALUE" lines of `out` that start at `first` and count up.
int ValueLines(const std::string &out, int first) {
  std::istringstream in(out);
  std::string line;
  int n = 0;
  while (std::getline(in, line) && line.rfind(std::to_string(first + n) + " ", 0) == 0)
    ++n;
  return n;
}

TEST(Z48mbSim, ReadsTheLiveBlockAndTheParameters) {
  testsupport::SimProcess sim(Z48SIM_PATH, {});
  TToolRun run = RunTool(Z48MB_PATH, {"-p", sim.LinkPath(), "read", "1", "61"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ValueLines(run.out, 1), 61) << run.out;
  EXPECT_NE(run.out.find("status rsValidReply attempts 1\n"), std::string::npos);

  run = RunTool(Z48MB_PATH, {"-p", sim.LinkPath(), "read", "401", "47"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ValueLines(run.out, 401), 47);
}

TEST(Z48mbSim, KeyWriteAndRepeatedPolls) {
  testsupport::SimProcess sim(Z48SIM_PATH, {});
  TToolRun run = RunTool(Z48MB_PATH, {"-p", sim.LinkPath(), "write", "30008", "5"});
  EXPECT_EQ(run.out, "status rsValidReply attempts 1\n");
  EXPECT_EQ(run.status, 0) << run.err;

  run = RunTool(Z48MB_PATH, {"-p", sim.LinkPath(), "--repeat", "5", "read", "1", "61"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("transactions 5 rsValidReply 5\ntiming mean "), std::string::npos)
      << run.out;
}

TEST(Z48mbSim, AnotherAddressGetsNoReply) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1"});
  const TToolRun run =
      RunTool(Z48MB_PATH, {"-p", sim.LinkPath(), "-a", "2", "-t", "200", "read", "1", "1"});
  EXPECT_EQ(run.out, "1 0\nstatus rsNoReply attempts 1\n");
  EXPECT_EQ(run.status, 1);
}

#endif

} // namespace
} // namespace toolstest
