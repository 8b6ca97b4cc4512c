// SPDX-License-Identifier: GPL-3.0-or-later
// z48sim run as a process: keys, stdin commands, parameters across restarts, several
// controllers on one line, the line faults and the request log.

#include "modbus_master.h"
#include "raw_port.h"
#include "support/pty_pair.h"
#include "support/sim_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

using testsupport::SimProcess;
using namespace std::chrono_literals;

namespace {

// Each test starts its own z48sim process and reaches it through the path that process reports.
// Stimuli go in as Modbus writes, where register 30008 takes key codes, or as command lines on
// stdin; effects are read back from live registers 1 to 61, the parameter registers from 401, or
// the log. Byte-level tests use a raw port, since a Modbus client would hide what happened on the
// line. At time scale 50, one real second is 50 simulated ones, so waits and deadlines have to be
// judged in both. This constant is the register holding the status bits that Bit reads.
constexpr int kStatus = 60;

// Polls the live block until `done` holds for it (the models run 50 times fast here).
template <class Pred> bool PollUntil(ModbusMaster &m, Pred done) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    auto b = m.Read(1, 61);
    // A failed read gives an empty block; it is retried here and never reaches the predicate,
    // which would index into it.
    if (!b.empty() && done(b))
      return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}
// Register numbers count from 1, so register 60 is element 59. The block must have been read from
// register 1 and reach as far as reg; a block read from 401 needs plain indexing.
uint16_t R(const std::vector<uint16_t> &b, int reg) {
  return b[static_cast<size_t>(reg - 1)];
}
// Bits used here: 0 mains present, 1 generator OK, 2 load on mains, 3 load on generator, 4 to 7
// the modes Off, Manual, Automatic and Test, 9 stopping, 10 cooling down. For example, 0x0021 is
// mains present in Manual, with neither load switch closed.
bool Bit(const std::vector<uint16_t> &b, int n) {
  return (R(b, kStatus) >> n) & 1;
}

// The parameter read request and libmodbus's encoding of it, an independent vector.
const std::vector<uint8_t> kReadParams = {0x01, 0x03, 0x01, 0x91, 0x00, 0x2F, 0x54, 0x07};

TEST(Z48SimKeys, DriveAManualStartOntoTheLoadAndAStopWithCoolDown) {
  SimProcess sim(Z48SIM_PATH, {"--time-scale", "50"});
  ModbusMaster m(sim.LinkPath());
  ASSERT_TRUE(m.Write(30008, 8)) << m.Error(); // mode down: Automatic -> Manual
  EXPECT_TRUE(Bit(m.Read(1, 61), 5));
  ASSERT_TRUE(m.Write(30008, 1)) << m.Error(); // start
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 1); })) << "generator never OK";
  ASSERT_TRUE(m.Write(30008, 2)); // generator switch
  // The generator closes only after the changeover gap, 2 simulated seconds or 40 ms here, so the
  // test polls for the switch and for a current in phase 1.
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 3) && R(b, 18) > 0; }));
  auto b = m.Read(1, 61);
  EXPECT_FALSE(Bit(b, 2)); // never both switches
  EXPECT_NEAR(R(b, 17), 600, 2);
  // Registers are unsigned, so the cast is needed to see the sign: a power factor stored as -95
  // arrives as 65441.
  EXPECT_LT(static_cast<int16_t>(R(b, 32)), 0); // leading phase 3
  // The 60 simulated seconds of cool-down last only 1.2 real seconds, so the block has to be read
  // right after the key to catch the countdown.
  ASSERT_TRUE(m.Write(30008, 0));               // stop: off load, cool-down
  b = m.Read(1, 61);
  EXPECT_TRUE(Bit(b, 10));
  EXPECT_GT(R(b, 41), 0);
  EXPECT_FALSE(Bit(b, 3));
  ASSERT_TRUE(m.Write(30008, 0)); // second stop during cool-down: stop at once
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return R(b, 40) == 0 && !Bit(b, 9); }));
  ASSERT_TRUE(m.Write(30008, 4));               // configuration: accepted, no visible effect
  EXPECT_EQ(R(m.Read(1, 61), kStatus), 0x0021); // Manual leaves the load where it is: off
  ASSERT_TRUE(m.Write(30008, 3));               // mains switch
  // Only bit 2 is added to 0x0021: the load is back on the mains and the mode is still Manual.
  EXPECT_EQ(R(m.Read(1, 61), kStatus), 0x0025);
}

// Runs one process through a chain of commands in which later steps build on earlier ones.
// SendCommand returns the simulator's answer line, and the reads after the alarm and value
// commands expect their effect at once, without polling.
TEST(Z48SimCommands, DriveTheScenario) {
  SimProcess sim(Z48SIM_PATH, {"--time-scale", "50"});
  ModbusMaster m(sim.LinkPath(), 1, 1000);
  EXPECT_EQ(sim.SendCommand("mains off"), "ok");
  auto b = m.Read(1, 61);
  EXPECT_FALSE(Bit(b, 0));
  EXPECT_EQ(R(b, 4), 0);
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 3); })) << "no take-over";
  EXPECT_EQ(sim.SendCommand("mains on"), "ok");
  // Both bits hold together only between the load's return to the mains and the end of the
  // cool-down, somewhat over one real second at this scale, which is ample for polls 10 ms apart.
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 2) && Bit(b, 10); })) << "no hand-back";

  EXPECT_EQ(sim.SendCommand("alarm 3"), "ok");
  EXPECT_EQ(R(m.Read(1, 61), 59), 3);
  ASSERT_TRUE(m.Write(30008, 5));
  EXPECT_EQ(R(m.Read(1, 61), 59), 3); // first reset silences only
  ASSERT_TRUE(m.Write(30008, 5));
  EXPECT_EQ(R(m.Read(1, 61), 59), 0);
  EXPECT_EQ(sim.SendCommand("alarm 6"), "ok");
  // Unlike the reset key, which needs two presses, clear removes the alarm in one step.
  EXPECT_EQ(sim.SendCommand("clear"), "ok");
  EXPECT_EQ(R(m.Read(1, 61), 59), 0);

  EXPECT_EQ(sim.SendCommand("oil 1001"), "ok");
  EXPECT_EQ(sim.SendCommand("temp 251"), "ok");
  b = m.Read(1, 61);
  EXPECT_EQ(R(b, 38), 1001);
  EXPECT_EQ(R(b, 39), 251);

  EXPECT_EQ(sim.SendCommand("silent on"), "ok");
  // Silence affects only the Modbus line: the read times out after its 1000 ms, while stdin is
  // still served, as the next command shows.
  EXPECT_TRUE(m.Read(1, 61).empty());
  EXPECT_EQ(m.Error(), "Connection timed out");
  EXPECT_EQ(sim.SendCommand("silent off"), "ok");
  EXPECT_FALSE(m.Read(1, 61).empty()) << m.Error();

  EXPECT_EQ(sim.SendCommand("start"), "error: unknown command 'start'");
  EXPECT_EQ(sim.SendCommand("@9 clear"), "error: no controller at address 9");
  EXPECT_EQ(sim.SendCommand("quit"), "ok");
  EXPECT_EQ(sim.WaitForExit(5s), 0);
}

// The event lines of the log, as (kind, time) in order.
std::vector<std::pair<std::string, double>> Events(const SimProcess &sim) {
  std::vector<std::pair<std::string, double>> out;
  for (const std::string &l : sim.ReadEvents()) {
    auto at = l.find("\"event\":\"") + 9;
    out.emplace_back(l.substr(at, l.find('"', at) - at), std::stod(l.substr(l.find(':') + 1)));
    EXPECT_NE(l.find("\"unit\":1}"), std::string::npos) << l;
  }
  return out;
}

TEST(Z48SimCommands, SetModeHoursMaintenanceAndBatteryAndLogTheSetsEvents) {
  SimProcess sim(Z48SIM_PATH, {"--time-scale", "50"}, /*withLog=*/true);
  ModbusMaster m(sim.LinkPath());
  EXPECT_EQ(sim.SendCommand("hours 1480"), "ok");
  EXPECT_EQ(sim.SendCommand("maintenance 1500 2027-01-20"), "ok");
  EXPECT_EQ(sim.SendCommand("battery 119"), "ok");
  auto b = m.Read(1, 61);
  // The meter is in seconds, high word first: 1480 hours are 5328000 seconds, sent as 81 and
  // 19584. The engine hasn't run yet, so the value is exact.
  EXPECT_EQ(R(b, 42) << 16 | R(b, 43), 1480u * 3600u);
  EXPECT_EQ(R(b, 47), 1500);
  // The date is packed as years since 2000, month and day: 13824 + 32 + 20 = 13876 for 2027-01-20.
  EXPECT_EQ(R(b, 58), (27 << 9) | (1 << 5) | 20);
  EXPECT_EQ(R(b, 37), 119);

  // A mains failure in Automatic: the set starts and takes the load, and gives it back.
  EXPECT_EQ(sim.SendCommand("mains off"), "ok");
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 3); })) << "never on load";
  EXPECT_EQ(sim.SendCommand("mains on"), "ok");
  // Waiting for speed 0 as well lets the whole cool-down and stop finish, so that the first stop
  // event is logged before the test run starts.
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 2) && R(b, 40) == 0; }));
  // Mode Test: the engine runs, the load stays on the mains.
  EXPECT_EQ(sim.SendCommand("mode test"), "ok");
  EXPECT_TRUE(Bit(m.Read(1, 61), 7));
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 1); }));
  EXPECT_TRUE(Bit(m.Read(1, 61), 2));
  // The operator puts the load on the set, as for a test on load: it stays there.
  ASSERT_TRUE(m.Write(30008, 2)) << m.Error();
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return Bit(b, 3) && R(b, 18) > 0; }));
  // In Automatic the load would go back once the mains had been steady for 10 simulated seconds,
  // so 15 are enough to show that Test mode leaves it alone.
  std::this_thread::sleep_for(300ms); // 15 simulated seconds
  EXPECT_TRUE(Bit(m.Read(1, 61), 3));
  EXPECT_EQ(sim.SendCommand("mode off"), "ok");
  EXPECT_TRUE(PollUntil(m, [](auto &b) { return R(b, 40) == 0 && !Bit(b, 9); }));
  m.Read(1, 61);

  const auto events = Events(sim);
  std::vector<std::string> kinds;
  for (size_t i = 0; i < events.size(); ++i) {
    kinds.push_back(events[i].first);
    if (i > 0) {
      // Equal times are allowed, since one step of the model can cause more than one event.
      EXPECT_GE(events[i].second, events[i - 1].second) << events[i].first;
    }
  }
  // The first eight events are the mains failure and the return, the last six the run in Test
  // mode. In the second group start comes before mains_load_off, because the engine was already
  // running while the mains still carried the load.
  EXPECT_EQ(kinds, (std::vector<std::string>{"mains_off", "mains_load_off", "start", "load_on",
                                             "mains_on", "load_off", "mains_load_on", "stop",
                                             "start", "mains_load_off", "load_on", "load_off",
                                             "mains_load_on", "stop"}));
  // The requests' lines stay as they were: events are apart.
  for (const std::string &l : sim.ReadLog())
    EXPECT_NE(l.find("\"bytes\""), std::string::npos) << l;
}

TEST(Z48SimCommands, AlarmOptionRaisesAtStart) {
  SimProcess sim(Z48SIM_PATH, {"--alarm", "2"});
  ModbusMaster m(sim.LinkPath());
  EXPECT_EQ(R(m.Read(1, 61), 59), 2);
}

// Writes all 47 parameters, ends the process and reads them from a second one using the same state
// file. The values run from 10 to 56, all different, so a shifted or swapped register would show.
TEST(Z48SimParameters, WritesAreKeptAndSurviveARestartWithState) {
  auto state = (std::filesystem::temp_directory_path() /
                ("z48sim_state_test_" + std::to_string(getpid()) + ".txt"))
                   .string();
  std::remove(state.c_str());
  std::vector<uint16_t> block(47);
  for (size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<uint16_t>(10 + i);
  block[31] = 65535; // what the panel writes for an empty output list: kept as sent
  {
    // The inner scope ends this process before the next one opens the state file.
    SimProcess sim(Z48SIM_PATH, {"--state", state});
    ModbusMaster m(sim.LinkPath());
    ASSERT_TRUE(m.WriteMany(401, block)) << m.Error();
    ASSERT_TRUE(m.Write(419, 213)) << m.Error();
    // From here on block holds what the simulator should return, not what was sent. Register n is
    // element n - 401, so 419 is element 18 and 417 is element 16.
    block[18] = 213;
    block[16] = 5; // the start attempts (417) are held to 1..5: 26 is kept as 5
    EXPECT_EQ(m.Read(401, 47), block);
    // A read may start inside the block. Register 442 comes back as 51, though the editor allows
    // only 1 or 2: the simulator doesn't apply the editor's limits here.
    EXPECT_EQ(m.Read(440, 3), (std::vector<uint16_t>{block[39], block[40], block[41]}));
  }
  SimProcess again(Z48SIM_PATH, {"--state", state});
  ModbusMaster m(again.LinkPath());
  EXPECT_EQ(m.Read(401, 47), block);
  std::remove(state.c_str());
}

// Register 3 reads 12340 plus the address, which tells the controllers apart. A mode change at
// address 2 and an alarm at address 5 must not show up at the others read afterwards, and address
// 3, which isn't served, gets no reply at all.
TEST(Z48SimLine, SeveralControllersEachWithItsOwnState) {
  SimProcess sim(Z48SIM_PATH, {"--address", "1,2,5"});
  ModbusMaster m(sim.LinkPath(), 1, 1000);
  for (int a : {1, 2, 5}) {
    m.SetAddress(a);
    EXPECT_EQ(R(m.Read(1, 61), 3), 12340 + a) << "address " << a;
  }
  m.SetAddress(2);
  ASSERT_TRUE(m.Write(30008, 9)); // address 2 to Test
  EXPECT_TRUE(Bit(m.Read(1, 61), 7));
  m.SetAddress(5);
  EXPECT_TRUE(Bit(m.Read(1, 61), 6)); // address 5 still Automatic
  EXPECT_EQ(sim.SendCommand("@5 alarm 9"), "ok");
  EXPECT_EQ(R(m.Read(1, 61), 59), 9);
  m.SetAddress(1);
  EXPECT_EQ(R(m.Read(1, 61), 59), 0);
  m.SetAddress(3);
  EXPECT_TRUE(m.Read(1, 61).empty());
  EXPECT_EQ(m.Error(), "Connection timed out");
}

// A set of simulator options and the error a Modbus client must report under them. The timeout
// belongs to the case: a delay of 600 ms is a fault only because the master gives up after 200 ms.
struct FaultCase {
  const char *name;
  std::vector<std::string> args;
  int timeoutMs;
  const char *error; // libmodbus's message for the failed read
};

class Z48SimFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Z48SimFaults, ReadFailsAsOnABadLine) {
  const FaultCase &c = GetParam();
  SimProcess sim(Z48SIM_PATH, c.args);
  ModbusMaster m(sim.LinkPath(), 1, c.timeoutMs);
  EXPECT_TRUE(m.Read(401, 47).empty());
  EXPECT_EQ(m.Error(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Z48SimFaults,
    ::testing::Values(FaultCase{"silent", {"--silent"}, 200, "Connection timed out"},
                      FaultCase{"drop", {"--drop", "1"}, 200, "Connection timed out"},
                      FaultCase{"delay", {"--delay", "600"}, 200, "Connection timed out"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Z48SimFaultBytes, DelayedReplyArrivesWithPatience) {
  SimProcess sim(Z48SIM_PATH, {"--delay", "300"});
  ModbusMaster m(sim.LinkPath(), 1, 3000);
  EXPECT_EQ(m.Read(401, 47).size(), 47u) << m.Error();
}

// A second, undisturbed process supplies the reference reply; both start from the same defaults,
// so any difference comes from the fault option. The fixed seed makes the flipped bit the same on
// every run.
TEST(Z48SimFaultBytes, CorruptFlipsExactlyOneBit) {
  SimProcess good(Z48SIM_PATH, {});
  SimProcess bad(Z48SIM_PATH, {"--corrupt", "1", "--seed", "3"});
  RawPort g(good.LinkPath()), b(bad.LinkPath());
  g.Write(kReadParams);
  b.Write(kReadParams);
  auto expected = g.ReadUntilQuiet(100ms), got = b.ReadUntilQuiet(100ms);
  ASSERT_EQ(expected.size(), 99u); // address, function, byte count, 94 data bytes, CRC
  // The loop below indexes both replies with one counter, so a difference in length has to end the
  // test here.
  ASSERT_EQ(got.size(), expected.size());
  int flipped = 0;
  for (size_t i = 0; i < got.size(); ++i)
    flipped += __builtin_popcount(got[i] ^ expected[i]);
  EXPECT_EQ(flipped, 1);
}

TEST(Z48SimFaultBytes, EchoSendsTheRequestBackFirst) {
  SimProcess sim(Z48SIM_PATH, {"--echo"});
  RawPort port(sim.LinkPath());
  port.Write(kReadParams);
  auto got = port.ReadUntilQuiet(100ms);
  ASSERT_EQ(got.size(), 8u + 99u);
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 8), kReadParams);
  EXPECT_EQ(got[8], 0x01);
  EXPECT_EQ(got[9], 0x03);
  EXPECT_EQ(got[10], 94);
}

// The reply of 99 bytes is cut at 99 / 2 = 49, leaving 50. The quiet time of 150 ms must stay
// below the 500 ms gap, or the first call would collect both parts; the second call waits out the
// rest of the gap because silence before the first byte doesn't end it.
TEST(Z48SimFaultBytes, GapSplitsTheReplyInTwo) {
  SimProcess sim(Z48SIM_PATH, {"--gap", "500"});
  RawPort port(sim.LinkPath());
  port.Write(kReadParams);
  auto first = port.ReadUntilQuiet(150ms);
  auto second = port.ReadUntilQuiet(150ms);
  EXPECT_EQ(first.size(), 49u);
  EXPECT_EQ(second.size(), 50u);
}

// The 135 characters take 1350 bits, or 140.625 ms at 9600 baud. Only a lower bound is checked,
// since a busy machine can always add time.
TEST(Z48SimFaultBytes, PaceTakesTheLineTimeOfRequestAndReply) {
  SimProcess sim(Z48SIM_PATH, {"--pace"});
  ModbusMaster m(sim.LinkPath(), 1, 2000);
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(m.Read(1, 61).size(), 61u) << m.Error();
  // 8 request and 127 reply characters of 10 bits at 9600 baud: at least 140.6 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(140'600));
}

// Each call starts a new process, so the random sequence begins again from the seed, and twelve
// reads are noted as x for a lost reply and a dot for an answered one. The last two checks rule
// out a match between runs in which everything or nothing was dropped.
TEST(Z48SimFaultBytes, SeedRepeatsTheSameFaults) {
  auto pattern = [](const char *seed) {
    SimProcess sim(Z48SIM_PATH, {"--drop", "0.5", "--seed", seed});
    ModbusMaster m(sim.LinkPath(), 1, 400);
    std::string seen;
    for (int i = 0; i < 12; ++i)
      seen += m.Read(401, 47).empty() ? 'x' : '.';
    return seen;
  };
  std::string a = pattern("9");
  EXPECT_EQ(a, pattern("9"));
  EXPECT_NE(a.find('x'), std::string::npos);
  EXPECT_NE(a.find('.'), std::string::npos);
}

TEST(Z48SimLog, OneJsonLinePerRequestReceived) {
  SimProcess sim(Z48SIM_PATH, {"--address", "1,2"}, /*withLog=*/true);
  ModbusMaster m(sim.LinkPath(), 1, 500);
  ASSERT_FALSE(m.Read(401, 47).empty());
  ASSERT_TRUE(m.Write(30008, 5));
  m.SetAddress(3);
  m.Read(1, 61); // not ours: logged all the same
  auto log = sim.ReadLog();
  ASSERT_EQ(log.size(), 3u);
  const char *tails[] = {
      "\"bytes\":\"01 03 01 91 00 2f 54 07\",\"crc_ok\":true,\"address\":1,\"function\":3,"
      "\"start\":401,\"count\":47}",
      "\"bytes\":\"01 06 75 38 00 05 d2 08\",\"crc_ok\":true,\"address\":1,\"function\":6,"
      "\"start\":30008,\"value\":5}",
      "\"address\":3,\"function\":3,\"start\":1,\"count\":61}"};
  for (size_t i = 0; i < 3; ++i) {
    // The time differs from run to run, so only the start of the line and the fields after the
    // time are compared; rfind with position 0 matches at the beginning only.
    EXPECT_EQ(log[i].rfind("{\"t_ms\":", 0), 0u) << log[i];
    EXPECT_NE(log[i].find(tails[i]), std::string::npos) << log[i];
  }
}

// With a device given, the simulator opens that path and reports it unchanged. The default of
// register 401 follows the three header bytes, high byte first: 0x00 and 0x69 make 105.
TEST(Z48SimProcess, ServesAGivenDevice) {
  testsupport::PtyPair line; // the test plays the master on the other side of the "device"
  SimProcess sim(Z48SIM_PATH, {"--device", line.SlavePath()});
  EXPECT_EQ(sim.LinkPath(), line.SlavePath());
  line.Write(kReadParams);
  auto reply = line.Read(99, 3s);
  ASSERT_EQ(reply.size(), 99u);
  EXPECT_EQ(reply[2], 94);
  EXPECT_EQ(reply[3] << 8 | reply[4], 105); // "Tensão min. Rede" default
}

TEST(Z48SimProcess, StopsCleanlyAndRemovesItsLink) {
  SimProcess sim(Z48SIM_PATH, {});
  std::string link = sim.LinkPath();
  struct stat st {};
  // lstat looks at the link itself. stat would follow it and could also fail for a link left
  // behind with its target gone, so the check after the stop would prove nothing.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_EQ(sim.Stop(), 0);
  EXPECT_FALSE(sim.IsRunning());
  EXPECT_NE(lstat(link.c_str(), &st), 0);
}

// The constructor waits for the path that the simulator prints at start, so an option that ends
// the process early surfaces as an exception from there.
TEST(Z48SimProcess, ABadOptionIsReportedInsteadOfAPath) {
  try {
    SimProcess sim(Z48SIM_PATH, {"--parity", "X"});
    ADD_FAILURE() << "started with a bad option";
  } catch (const std::runtime_error &e) {
    EXPECT_NE(std::string(e.what()).find("did not print its path"), std::string::npos) << e.what();
  }
}

} // namespace
