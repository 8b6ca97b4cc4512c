// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb against the simulated controller (z48sim), a server written apart from this client, and
// side by side with mbpoll on the same command lines. One simulator serves the suite.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/sim_process.h"
#include "tool_process.h"

namespace toolstest {
namespace {

#ifdef Z48SIM_PATH

using Args = std::vector<std::string>;

class Z48mbSim : public testing::Test {
protected:
  static void SetUpTestSuite() { sim = new testsupport::SimProcess(Z48SIM_PATH, {}); }
  static void TearDownTestSuite() {
    delete sim;
    sim = nullptr;
  }

  // Runs `program` once on the simulator's line (9600 8N1, as z48sim serves) with `args`, the
  // device and then `values`.
  static TToolRun Run(const std::string &program, Args args, const Args &values = {}) {
    args.insert(args.begin(), {"-m", "rtu", "-b", "9600", "-P", "none", "-1", "-q"});
    args.push_back(sim->LinkPath());
    args.insert(args.end(), values.begin(), values.end());
    return RunTool(program, args);
  }

  static testsupport::SimProcess *sim;
};

testsupport::SimProcess *Z48mbSim::sim = nullptr;

TEST_F(Z48mbSim, ReadsTheLiveBlockAndTheParametersWithTheControllersNumbers) {
  TToolRun run = Run(Z48MB_PATH, {"-0", "-r", "1", "-c", "61"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("-- Polling slave 1...\n[1]: \t4821\n[2]: \t215\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n[61]: \t"), std::string::npos);

  run = Run(Z48MB_PATH, {"-0", "-r", "401", "-c", "47", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("time,address,function,reference,status,attempts,latency_ms,values\n", 0),
            0u);
  EXPECT_NE(run.out.find(",1,3,401,valid,1,"), std::string::npos) << run.out;
}

// A device named from the working folder is opened there, as mbpoll opens it, not below /dev.
TEST_F(Z48mbSim, ARelativeDevicePathIsTheWorkingFoldersFile) {
  const std::filesystem::path link(sim->LinkPath());
  const TToolRun run = RunTool("/usr/bin/env", {"-C", link.parent_path().string(), Z48MB_PATH, "-m",
                                                "rtu", "-b", "9600", "-P", "none", "-1", "-q",
                                                "-0", "-r", "1", "-c", "2",
                                                "./" + link.filename().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("-- Polling slave 1...\n[1]: \t4821\n", 0), 0u) << run.out << run.err;
}

TEST_F(Z48mbSim, KeyWriteAddressListAndRefusals) {
  TToolRun run = Run(Z48MB_PATH, {"-0", "-r", "30008"}, {"5"});
  EXPECT_EQ(run.out, "Written 1 references.\n\n");
  EXPECT_EQ(run.status, 0) << run.err;

  // Address 2 is not on the line: 1's values, one line about 2, and a failed status.
  run = Run(Z48MB_PATH, {"-a", "1,2", "-r", "2", "-o", "0.2"});
  EXPECT_EQ(run.out, "-- Polling slave 1...\n[2]: \t4821\n\n");
  EXPECT_EQ(run.err, "z48mb: no reply from 2 after 1 attempt\n");
  EXPECT_EQ(run.status, 1);

  run = Run(Z48MB_PATH, {"-0", "-r", "300", "-c", "2"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "z48mb: exception 2 (illegal data address)\n");
  EXPECT_EQ(run.status, 1);
}

// Without -1 it polls until Ctrl-C, then prints mbpoll's statistics and exits 0.
TEST_F(Z48mbSim, PollsUntilInterrupted) {
  const TToolRun run =
      RunTool("/usr/bin/timeout", {"--preserve-status", "-s", "INT", "1", Z48MB_PATH, "-q", "-b",
                                   "9600", "-P", "none", "-l", "100", "-r", "2", sim->LinkPath()});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string poll = "-- Polling slave 1... Ctrl-C to stop)\n[2]: \t4821\n";
  EXPECT_EQ(run.out.rfind(poll + poll, 0), 0u) << run.out;
  // "N frames transmitted, N received, 0 errors, 0.0% frame loss", and the closing line.
  const std::string head = "--- " + sim->LinkPath() + " poll statistics ---\n";
  const std::size_t at = run.out.find(head);
  ASSERT_NE(at, std::string::npos) << run.out;
  unsigned sent = 0, received = 0, errors = 1;
  EXPECT_EQ(std::sscanf(run.out.c_str() + at + head.size(),
                        "%u frames transmitted, %u received, %u errors", &sent, &received, &errors),
            3);
  EXPECT_GE(sent, 2u);
  EXPECT_EQ(received, sent);
  EXPECT_EQ(errors, 0u);
  const std::string tail = "0.0% frame loss\n\neverything was closed.\n";
  EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), tail.size())), tail);
}

// --scan at the line's known settings (the suite's simulator has one unit, at 1): the table,
// z48d's blocks, JSON, and the exit codes.
TEST_F(Z48mbSim, ScanFindsTheUnitAndSaysSoInEachForm) {
  const Args scan = {"--scan", "--scan-settings", "known", "--from", "1", "--to", "3"};
  TToolRun run = Run(Z48MB_PATH, scan);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("settings: 9600 8N1 (as given)\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("      1  64821   2.15      Z48P12341 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" Z48Plus\n1 unit, "), std::string::npos) << run.out;
  EXPECT_EQ(run.err, ""); // -q: no progress line

  Args toml = scan;
  toml.push_back("--toml");
  run = Run(Z48MB_PATH, toml);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("[[line]] port = \"" + sim->LinkPath() +
                         "\", baud = 9600, parity = \"none\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n[[line.unit]]\nid = \"gerador-1\"\nname = \"Gerador 1\"\naddress = 1\n"),
            std::string::npos)
      << run.out;

  Args json = scan;
  json.push_back("--json");
  run = Run(Z48MB_PATH, json);
  EXPECT_NE(run.out.find("\"units\":[{\"address\":1,\"kind\":\"z48plus\""), std::string::npos)
      << run.out;

  // Nobody at 10..11: exit 1; a range upside down: 2; no such port: 3.
  run = Run(Z48MB_PATH, {"--scan", "--scan-settings", "known", "--from", "10", "--to", "11"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("settings: none found\n0 units, "), std::string::npos) << run.out;
  run = Run(Z48MB_PATH, {"--scan", "--from", "5", "--to", "2"});
  EXPECT_EQ(run.status, 2);
  run = RunTool(Z48MB_PATH, {"--scan", "-q", "/dev/z48-no-such-port"});
  EXPECT_EQ(run.status, 3);
  run = Run(Z48MB_PATH, {"--toml"});
  EXPECT_EQ(run.status, 2) << "--toml without --scan";
}

TEST_F(Z48mbSim, RepeatPrintsTheTimingSummary) {
  const TToolRun run = Run(Z48MB_PATH, {"--repeat", "5", "-0", "-r", "1", "-c", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\ntiming mean "), std::string::npos) << run.out;
}

#ifdef MBPOLL_PATH

// Command lines of mbpoll's manual page and of ours, over registers that do not move with the
// simulated measurements: identity, parameters, status bits.
const char *const ReadCases[] = {
    "-r 2 -c 3",
    "-0 -r 1 -c 3",
    "-t 4:hex -r 2 -c 2",
    "-t 3 -r 2 -c 3",
    "-t 3:hex -0 -r 1 -c 3",
    "-0 -r 401 -c 10",
    "-t 4:int -0 -r 401 -c 3",
    "-t 4:int -B -0 -r 401 -c 3",
    "-t 4:float -0 -r 401 -c 2",
    "-t 4:float -B -0 -r 401 -c 2",
    "-t 3:int -0 -r 1",
    "-t 0 -c 16",
    "-t 0 -0 -r 16 -c 16",
    "-t 1 -c 8",
    "-a 1,1 -r 2",
};

Args Split(const std::string &line) {
  Args words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

TEST_F(Z48mbSim, SameValuesAsMbpoll) {
  for (const std::string line : ReadCases) {
    const TToolRun ours = Run(Z48MB_PATH, Split(line));
    const TToolRun theirs = Run(MBPOLL_PATH, Split(line));
    EXPECT_EQ(ours.status, 0) << line << ": " << ours.err;
    EXPECT_EQ(theirs.status, 0) << line << ": " << theirs.err;
    EXPECT_EQ(ours.out, theirs.out) << line;
  }
}

// The same values written by each, then read back by mbpoll, give the same registers.
TEST_F(Z48mbSim, WritesAsMbpollWrites) {
  const struct {
    std::string write;
    Args values;
    std::string readBack;
    std::string clear; // zeros in between, so that each write shows
  } cases[] = {
      {"-0 -r 410", {"2", "40000", "7"}, "-0 -r 410 -c 3", "-0 -r 410"},
      {"-t 4:int -0 -r 410", {"--", "-70000", "123456"}, "-t 4:hex -0 -r 410 -c 4", "-0 -r 410"},
      {"-t 4:float -B -0 -r 410", {"--", "1.5", "-2.25"}, "-t 4:hex -0 -r 410 -c 4", "-0 -r 410"},
      {"-t 0 -0 -r 20", {"1", "0", "1", "1"}, "-t 0 -0 -r 20 -c 4", "-t 0 -0 -r 20"},
      {"-t 0 -0 -r 25", {"1"}, "-t 0 -0 -r 25 -c 1", "-t 0 -0 -r 25"},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(Run(MBPOLL_PATH, Split(c.write), c.values).status, 0) << c.write;
    const std::string byMbpoll = Run(MBPOLL_PATH, Split(c.readBack)).out;
    ASSERT_EQ(Run(MBPOLL_PATH, Split(c.clear), Args(4, "0")).status, 0) << c.clear;
    const TToolRun ours = Run(Z48MB_PATH, Split(c.write), c.values);
    EXPECT_EQ(ours.status, 0) << c.write << ": " << ours.err;
    EXPECT_EQ(Run(MBPOLL_PATH, Split(c.readBack)).out, byMbpoll) << c.write;
  }
}

#endif

#endif

} // namespace
} // namespace toolstest
