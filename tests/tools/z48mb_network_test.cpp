// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb through the network: its DEVICE and -m tcp/-p forms, and the program against
// `z48sim --tcp` side by side with mbpoll -m tcp, and against `z48sim --rtu-tcp`.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sim_process.h"
#include "tool_process.h"
#include "tools/tool_options.h"

namespace toolstest {
namespace {

using Args = std::vector<std::string>;
using z48mb::ParseToolOptions;
using z48mb::TUsageError;

// One row of the table below: a command line and the device string that parsing must make of it.
struct DeviceCase {
  Args args;
  const char *device; // as the link is given it; "" for a usage error
};

class NetworkDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(NetworkDevice, BecomesTheLinksPortName) {
  const DeviceCase &c = GetParam();
  // The empty string marks a row whose arguments must be refused, so there is no parsed result to
  // compare.
  if (*c.device == '\0') {
    EXPECT_THROW(ParseToolOptions(c.args), TUsageError);
    return;
  }
  EXPECT_EQ(ParseToolOptions(c.args).Device, c.device);
}

// A bare host takes port 502 under -m tcp, or the one given with -p, which is enough by itself to
// select TCP. A bare IPv6 address gains brackets, so that its colons cannot be mistaken for the
// port's. Full URLs pass unchanged, but rtu+tcp must name a port and clashes with -m tcp.
INSTANTIATE_TEST_SUITE_P(
    Forms, NetworkDevice,
    testing::Values(DeviceCase{{"-m", "tcp", "192.168.1.20"}, "tcp://192.168.1.20:502"},
                    DeviceCase{{"-m", "tcp", "-p", "1502", "gw.local"}, "tcp://gw.local:1502"},
                    DeviceCase{{"-p", "1502", "gw.local"}, "tcp://gw.local:1502"},
                    DeviceCase{{"-m", "tcp", "::1"}, "tcp://[::1]:502"},
                    DeviceCase{{"-m", "tcp", "[::1]"}, "tcp://[::1]:502"},
                    DeviceCase{{"tcp://10.0.0.5"}, "tcp://10.0.0.5"},
                    DeviceCase{{"rtu+tcp://10.0.0.5:4001"}, "rtu+tcp://10.0.0.5:4001"},
                    DeviceCase{{"-m", "rtu", "rtu+tcp://10.0.0.5:4001"}, "rtu+tcp://10.0.0.5:4001"},
                    DeviceCase{{"-m", "tcp", "rtu+tcp://10.0.0.5:4001"}, ""},
                    DeviceCase{{"rtu+tcp://10.0.0.5"}, ""},
                    DeviceCase{{"-m", "tcp", "tcp://"}, ""}));

TEST(NetworkDevice, RepliesEndByLengthUnlessKeepSilenceIsGiven) {
  EXPECT_FALSE(ParseToolOptions({"/dev/ttyS0"}).KeepSilence);
  EXPECT_TRUE(ParseToolOptions({"--keep-silence", "/dev/ttyS0"}).KeepSilence);
}

#if defined(Z48SIM_PATH) && defined(MBPOLL_PATH)

// Shares one TCP simulator among the suite's tests. Run gives either program the same command
// line, so their outputs can be compared directly.
class Z48mbTcp : public testing::Test {
protected:
  // Port 0 asks the system for a free port; Run learns the real one from LinkPath.
  static void SetUpTestSuite() { sim = new testsupport::SimProcess(Z48SIM_PATH, {"--tcp", "0"}); }
  static void TearDownTestSuite() {
    delete sim;
    sim = nullptr;
  }
  static TToolRun Run(const std::string &program, Args args) {
    const std::string url = sim->LinkPath();
    // The port is what follows the last colon of the link's URL; it goes in through -p because the
    // host is passed by itself as the device.
    args.insert(args.begin(), {"-m", "tcp", "-p", url.substr(url.rfind(':') + 1), "-1", "-q"});
    args.push_back("127.0.0.1");
    return RunTool(program, args);
  }
  static testsupport::SimProcess *sim;
};

testsupport::SimProcess *Z48mbTcp::sim = nullptr;

// Registers that do not move with the simulated measurements: identity, parameters, status.
TEST_F(Z48mbTcp, SameValuesAsMbpoll) {
  // The last case lists address 1 twice, so one run polls the same device two times.
  const std::vector<Args> cases = {{"-r", "2", "-c", "3"},
                                   {"-0", "-r", "401", "-c", "47"},
                                   {"-t", "4:hex", "-r", "2", "-c", "2"},
                                   {"-t", "4:float", "-0", "-r", "401", "-c", "2"},
                                   {"-t", "0", "-c", "16"},
                                   {"-a", "1,1", "-r", "2"}};
  for (const Args &c : cases) {
    const TToolRun ours = Run(Z48MB_PATH, c);
    const TToolRun theirs = Run(MBPOLL_PATH, c);
    EXPECT_EQ(ours.status, 0) << c[1] << ": " << ours.err;
    EXPECT_EQ(theirs.status, 0) << c[1] << ": " << theirs.err;
    EXPECT_EQ(ours.out, theirs.out) << c[1];
  }
}

TEST_F(Z48mbTcp, TheLiveBlockAsMbpollReadsIt) {
  // 61 registers from reference 2 end at 2 + 61 - 1 = 62, so [62] must appear and [63] must not.
  // Only labels are checked, as live values can change between two runs.
  const TToolRun ours = Run(Z48MB_PATH, {"-r", "2", "-c", "61"});
  EXPECT_EQ(ours.status, 0) << ours.err;
  EXPECT_NE(ours.out.find("[62]: \t"), std::string::npos) << ours.out;
  EXPECT_EQ(ours.out.find("[63]"), std::string::npos);
}

TEST(Z48mbNetwork, RtuOverTcpAndARefusedConnect) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--rtu-tcp", "0"});
  const TToolRun run =
      RunTool(Z48MB_PATH, {"-q", "-1", "-0", "-r", "401", "-c", "3", sim.LinkPath()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("[401]: \t"), std::string::npos) << run.out;
  // The port is noted while the simulator runs; once it has stopped, connecting to that port must
  // be refused and give status 3.
  const std::string port = sim.LinkPath().substr(sim.LinkPath().rfind(':') + 1);
  sim.Stop();
  const TToolRun refused = RunTool(Z48MB_PATH, {"-q", "-1", "rtu+tcp://127.0.0.1:" + port});
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.err.find("127.0.0.1:" + port + ": Connection refused"), std::string::npos)
      << refused.err;
}

#endif

} // namespace
} // namespace toolstest
