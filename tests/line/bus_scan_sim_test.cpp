// SPDX-License-Identifier: GPL-3.0-or-later
// The bus scan against z48sim on a paced pseudo-terminal, whose simulated UART hears a master
// only at its own settings: settings found from nothing, an empty line, a duplicated address,
// an echoing adapter, another Modbus device (pymodbus), and a cancel that leaves the line as
// it was with its polls going on.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "line/bus_scan.h"
#include "line/line_service.h"
#include "support/child_process.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace line;
using namespace std::chrono_literals;

// A connection opened at 9600 8N1 (the panel's setting), its service and a scan on it.
struct ScanBench {
  explicit ScanBench(const std::string &port, TScanLine use = TScanLine::slOwn,
                     bool echoOption = false)
      : service(connection, TLineService::TLineUse::luOwn), scan(service, connection, use) {
    connection.SetPort(port);
    connection.SetBaudRate(modbus::br9600);
    connection.SetParity(modbus::psNone);
    connection.SetEchoQueryBeforeReply(echoOption);
    connection.ExceptionHandler = [this](modbus::TModbusConnection &, const std::exception_ptr &e) {
      errors.push_back(modbus::ExceptionMessage(e));
    };
    connection.Open();
  }
  ~ScanBench() {
    service.Stop();
    service.RunUntil([&] { return !service.Busy(); }, 5s);
    connection.Close();
  }
  TScanResult Run(const TScanOptions &options) {
    TScanResult result;
    bool done = false;
    scan.Start(options, [&](const TScanResult &r) {
      result = r;
      done = true;
    });
    EXPECT_TRUE(service.RunUntil([&] { return done; }, 90s));
    return result;
  }
  std::map<int, TFoundUnit> ByAddress(const TScanResult &r) {
    std::map<int, TFoundUnit> out;
    for (const TFoundUnit &u : r.Units)
      out[u.Address] = u;
    return out;
  }
  void ExpectLineAsBefore() {
    EXPECT_EQ(connection.BaudRate(), modbus::br9600);
    EXPECT_EQ(connection.Parity(), modbus::psNone);
    EXPECT_EQ(connection.StopBits(), modbus::sb1);
    EXPECT_FALSE(service.PollsHeld());
  }

  modbus::TModbusConnection connection;
  TLineService service;
  TBusScan scan;
  std::vector<std::string> errors;
};

TEST(BusScanSim, FindsTheSettingsAndFourControllersFromNothing) {
  testsupport::SimProcess sim(
      Z48SIM_PATH, {"--baud", "19200", "--parity", "E", "--address", "1,2,7,200", "--pace"});
  ScanBench bench(sim.LinkPath());
  TScanOptions options;
  options.To = 200; // the sweep's tail past the last unit is the bench's to time
  const TScanResult r = bench.Run(options);
  ASSERT_TRUE(r.Settings.has_value());
  EXPECT_EQ(SettingText(*r.Settings), "19200 8E1");
  EXPECT_TRUE(r.SettingsProbed);
  const auto units = bench.ByAddress(r);
  ASSERT_EQ(units.size(), 4u);
  for (auto [address, serial] : {std::pair{1, 12341}, {2, 12342}, {7, 12347}, {200, 12540}}) {
    ASSERT_EQ(units.count(address), 1u) << address;
    const TFoundUnit &u = units.at(address);
    EXPECT_EQ(u.Kind, TUnitKind::ukZ48Plus) << address;
    ASSERT_TRUE(u.Identity.has_value());
    EXPECT_EQ(u.Identity->at(2), serial);
    EXPECT_EQ(u.Identity->at(1), 215); // firmware 2.15
    EXPECT_FALSE(u.ProbablyDuplicate);
    EXPECT_GT(u.ResponseTime.count(), 0);
  }
  bench.ExpectLineAsBefore();
  EXPECT_TRUE(bench.errors.empty());
}

TEST(BusScanSim, AnEmptyLineTriesEveryCandidateAndFindsNothing) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--silent", "--pace"});
  ScanBench bench(sim.LinkPath());
  TScanOptions options;
  options.To = 2;
  const TScanResult r = bench.Run(options);
  EXPECT_TRUE(r.Units.empty());
  EXPECT_FALSE(r.Settings.has_value());
  std::vector<TScanSetting> expected = ScanCandidates();
  for (const TScanSetting &s : FallbackSettings())
    expected.push_back(s);
  EXPECT_EQ(r.SettingsTried, expected);
  EXPECT_EQ(r.Probes, expected.size() * 2);
  bench.ExpectLineAsBefore();
}

// Two controllers at 2 collide; an echoing adapter sends every request back first (without
// the connection's echo option): the echo is nobody, the replies behind it are read.
TEST(BusScanSim, DuplicateAddressAndEchoAtKnownSettings) {
  testsupport::SimProcess sim(Z48SIM_PATH,
                              {"--address", "1,2,3", "--duplicate", "2", "--echo", "--pace"});
  ScanBench bench(sim.LinkPath());
  TScanOptions options;
  options.ProbeSettings = false;
  options.To = 5;
  const TScanResult r = bench.Run(options);
  EXPECT_FALSE(r.SettingsProbed);
  const auto units = bench.ByAddress(r);
  ASSERT_EQ(units.size(), 3u) << "an echo taken for a unit?";
  EXPECT_EQ(units.at(1).Kind, TUnitKind::ukZ48Plus);
  EXPECT_FALSE(units.at(1).ProbablyDuplicate);
  EXPECT_EQ(units.at(3).Kind, TUnitKind::ukZ48Plus);
  EXPECT_TRUE(units.at(2).ProbablyDuplicate);
  EXPECT_EQ(units.count(4), 0u);
}

TEST(BusScanSim, AnotherModbusDeviceIsListedAsSuch) {
  const std::string dir = "/tmp/z48-scan-" + std::to_string(getpid());
  mkdir(dir.c_str(), 0700);
  // Two pseudo-terminals joined by socat: pymodbus's serial server on one end, we on the other.
  testsupport::ChildProcess bridge({"/usr/bin/socat", "pty,raw,echo=0,link=" + dir + "/a",
                                    "pty,raw,echo=0,link=" + dir + "/b"},
                                   dir + "/socat.log");
  for (int i = 0; i < 100 && (access((dir + "/a").c_str(), F_OK) != 0 ||
                              access((dir + "/b").c_str(), F_OK) != 0);
       ++i)
    usleep(20000);
  {
    std::ofstream py(dir + "/server.py");
    py << "import sys\n"
          "from pymodbus.server import StartSerialServer\n"
          "from pymodbus.transaction import ModbusRtuFramer\n"
          "from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusSlaveContext,\n"
          "                                ModbusServerContext)\n"
          "block = ModbusSequentialDataBlock(0, [7, 8, 9, 10, 11])\n"
          "store = ModbusSlaveContext(hr=block, zero_mode=True)\n"
          "context = ModbusServerContext(slaves={9: store}, single=False)\n"
          "StartSerialServer(context=context, framer=ModbusRtuFramer, port=sys.argv[1],\n"
          "                  baudrate=9600, parity='N', stopbits=1, bytesize=8)\n";
  }
  testsupport::ChildProcess server({"/usr/bin/python3", dir + "/server.py", dir + "/a"},
                                   dir + "/server.log");
  usleep(1500000); // the interpreter's start
  TScanResult r;
  {
    ScanBench bench(dir + "/b");
    TScanOptions options;
    options.ProbeSettings = false;
    options.From = 8;
    options.To = 10;
    r = bench.Run(options);
  }
  server.Stop();
  bridge.Stop();
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.Units.size(), 1u);
  const TFoundUnit &u = r.Units.front();
  EXPECT_EQ(u.Address, 9);
  EXPECT_EQ(u.Kind, TUnitKind::ukOtherDevice); // registers 1-61 are not there to read
  ASSERT_TRUE(u.Identity.has_value());
  EXPECT_EQ(u.Identity->at(0), 8);
}

// Cancelled in the middle of the settings phase, the scan leaves the connection at its
// settings and the polls go on.
TEST(BusScanSim, CancelRestoresTheSettingsAndThePolls) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1", "--pace"});
  ScanBench bench(sim.LinkPath());
  struct Blocks : TLineListener {
    void LiveBlock(std::uint8_t, const panel::TControllerState &, TWallClock::time_point) override {
      ++count;
    }
    int count = 0;
  } blocks;
  bench.service.AddListener(&blocks);
  bench.service.SetUnits({{"G1", 1, true}});
  bench.service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 200ms});
  bench.service.Start();
  ASSERT_TRUE(bench.service.RunUntil([&] { return blocks.count > 0; }, 5s));
  bool done = false;
  TScanResult result;
  int steps = 0;
  bench.scan.OnProgress = [&](const TScanProgress &p) {
    // Past 9600, at a setting the unit cannot hear, with its polls held.
    if (p.Phase == TScanPhase::spSettings && p.Setting.BaudRate != 9600 && ++steps == 3) {
      EXPECT_TRUE(bench.service.PollsHeld());
      EXPECT_NE(bench.connection.BaudRate(), modbus::br9600);
      bench.scan.Cancel();
    }
  };
  TScanOptions options;
  options.From = 10; // unit 1, polled, is outside: the settings phase goes on past 9600
  options.To = 20;
  bench.scan.Start(options, [&](const TScanResult &r) {
    result = r;
    done = true;
  });
  ASSERT_TRUE(bench.service.RunUntil([&] { return done; }, 30s));
  EXPECT_TRUE(result.Cancelled);
  EXPECT_FALSE(bench.scan.Running());
  bench.ExpectLineAsBefore();
  const int before = blocks.count;
  EXPECT_TRUE(bench.service.RunUntil([&] { return blocks.count >= before + 2; }, 5s));
  bench.service.RemoveListener(&blocks);
}

// On a shared line the probes go between the polls, which keep their rhythm.
TEST(BusScanSim, OnASharedLineThePollsGoOn) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2,9", "--pace"});
  ScanBench bench(sim.LinkPath(), TScanLine::slShared);
  struct Blocks : TLineListener {
    void LiveBlock(std::uint8_t address, const panel::TControllerState &,
                   TWallClock::time_point) override {
      times[address].push_back(TClock::now());
    }
    std::map<int, std::vector<TClock::time_point>> times;
  } blocks;
  bench.service.AddListener(&blocks);
  bench.service.SetUnits({{"G1", 1, true}, {"G2", 2, true}});
  bench.service.SetSchedule({.ChosenAddress = 1, .ChosenInterval = 1000ms});
  bench.service.Start();
  TScanOptions options;
  options.To = 40;
  const TScanResult r = bench.Run(options);
  EXPECT_FALSE(r.SettingsProbed);
  const auto units = bench.ByAddress(r);
  EXPECT_EQ(units.size(), 3u);
  EXPECT_EQ(units.count(9), 1u);
  // The chosen unit's polls a second apart all through the scan (one probe's delay at most).
  const auto &t = blocks.times[1];
  ASSERT_GE(t.size(), 2u);
  for (std::size_t i = 1; i < t.size(); ++i)
    EXPECT_LT(t[i] - t[i - 1], 1300ms) << i;
  bench.service.RemoveListener(&blocks);
}

} // namespace

#endif
