// SPDX-License-Identifier: GPL-3.0-or-later
// The link on network ports against real peers: z48sim's Modbus TCP and RTU-over-TCP servers,
// a real gateway (ser2net 4) and a second bridge (socat) in front of z48sim on a
// pseudo-terminal, pymodbus's TCP server, and mbpoll as a third-party client reading the same
// simulator.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "network_fixture.h"
#include "support/child_process.h"
#include "support/sim_process.h"

#ifdef Z48SIM_PATH

namespace {

using namespace nettest;
using namespace modbus;
using testsupport::ChildProcess;
using testsupport::SimProcess;

// The live block and the parameter block read through `port`, checked for shape.
void ExpectPanelReads(NetClient &c) {
  // The caller must have set the server address and opened the port. The checks are EXPECTs, so a
  // failed live block doesn't stop the parameter block from being tried.
  const ReadEvent live = c.Read(1, 61);
  EXPECT_EQ(live.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(live.RegValues.size(), 61u);
  const ReadEvent params = c.Read(401, 47);
  EXPECT_EQ(params.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(params.RegValues.size(), 47u);
}

std::string TempDir() {
  // A writable array, because mkdtemp replaces the X's in place with the name of the directory it
  // creates. Callers delete their files and then the directory, since rmdir removes only an empty
  // one.
  char tmpl[] = "/tmp/z48net.XXXXXX";
  return mkdtemp(tmpl);
}

// Runs `command` and returns what it printed on stdout.
std::string Output(const std::string &command) {
  std::string out;
  // The command goes through the shell, so a redirection such as 2>&1 works in it. If popen fails
  // the result is empty, and the exit status is dropped, so callers have to judge by the text.
  if (FILE *p = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
      out.append(buf, n);
    pclose(p);
  }
  return out;
}

// One simulator serves the whole suite, so a register written by one test stays written for those
// after it. It is started with port 0, and the tests take the actual address from LinkPath().
class Z48simModbusTcp : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    sim = new SimProcess(Z48SIM_PATH, {"--tcp", "0", "--address", "1,2"});
  }
  static void TearDownTestSuite() {
    delete sim;
    sim = nullptr;
  }
  static SimProcess *sim;
};
SimProcess *Z48simModbusTcp::sim = nullptr;

TEST_F(Z48simModbusTcp, PanelReadsAndAKeyPressAtEachUnit) {
  ASSERT_EQ(sim->LinkPath().rfind("tcp://127.0.0.1:", 0), 0u) << sim->LinkPath();
  // Each unit gets a client and a connection of its own, so the opened count of 1 at the end
  // covers both reads and the write on a single connect.
  for (std::uint8_t unit : {1, 2}) {
    NetClient c;
    c.client.SetServerAddress(unit);
    c.Open(sim->LinkPath());
    ExpectPanelReads(c);
    TTransactionInfo written;
    c.client.OnSingleRegisterWrite = [&](TModbusClient &, const TTransactionInfo &info, Word,
                                         Word) { written = info; };
    c.client.WriteSingleRegister(30008, 5, 0);
    // A nonzero Attempts is the sign that the write callback has run and filled in the result.
    ASSERT_TRUE(c.PumpUntil([&] { return written.Attempts > 0; }));
    EXPECT_EQ(written.ReplyStatus, rsValidReply);
    EXPECT_EQ(c.opened, 1);
  }
}

TEST_F(Z48simModbusTcp, AnUnknownUnitStaysSilentAndTheOthersStillAnswer) {
  NetClient c;
  // The silence has to run its full course here, so a short timeout keeps the test quick.
  c.connection.SetReceiveTimeout(300);
  c.client.SetServerAddress(7);
  c.Open(sim->LinkPath());
  EXPECT_EQ(c.Read(1, 61).Info.ReplyStatus, rsNoReply);
  // The address changes on the open link, without a reopen: the timeout before it must not have
  // cost the connection.
  c.client.SetServerAddress(1);
  EXPECT_EQ(c.Read(1, 61).Info.ReplyStatus, rsValidReply);
}

TEST_F(Z48simModbusTcp, MbpollReadsTheSameParametersAsTheLink) {
  NetClient c;
  c.client.SetServerAddress(1);
  c.Open(sim->LinkPath());
  const ReadEvent params = c.Read(401, 47);
  ASSERT_EQ(params.Info.ReplyStatus, rsValidReply);
  // The last colon is the one before the port; the first belongs to the scheme.
  const std::string port = sim->LinkPath().substr(sim->LinkPath().rfind(':') + 1);
  // mbpoll counts references from 1: register 401 of the link is its reference 402.
  const std::string out =
      Output("mbpoll -m tcp -p " + port + " -a 1 -r 402 -c 47 -1 -q 127.0.0.1 2>&1");
  std::istringstream lines(out);
  std::vector<Word> values;
  for (std::string line; std::getline(lines, line);) {
    unsigned ref = 0;
    int value = 0;
    // Only lines like "[402]: 17" yield both conversions, so headings and messages are skipped.
    // The cast keeps the low 16 bits, so a register printed as -1 would compare as 65535.
    if (std::sscanf(line.c_str(), "[%u]: %d", &ref, &value) == 2)
      values.push_back(static_cast<Word>(value));
  }
  // Vector equality includes the size, so a line missing from the mbpoll output fails just as a
  // wrong value does, and the raw output is printed with the failure.
  EXPECT_EQ(values, params.RegValues) << out;
}

TEST(Z48simModbusTcpRestart, ThePeerRestartingIsALossAndAReopenReadsAgain) {
  auto sim = std::make_unique<SimProcess>(Z48SIM_PATH, std::vector<std::string>{"--tcp", "0"});
  const std::string url = sim->LinkPath();
  NetClient c;
  c.client.SetServerAddress(1);
  c.connection.SetReceiveTimeout(500);
  c.Open(url);
  ASSERT_EQ(c.Read(1, 61).Info.ReplyStatus, rsValidReply);
  // Stopped explicitly, because the assignment below starts the new simulator before the old
  // object is destroyed, and the port must be free by then.
  sim->Stop();
  EXPECT_EQ(c.Read(1, 61).Info.ReplyStatus, rsNoReply);
  ASSERT_TRUE(c.PumpUntil([&] { return !c.lost.empty(); }));
  EXPECT_EQ(c.lost[0].Error, ECONNRESET);
  // The owner's answer to the loss (the panel's retry): close, and open again once the peer
  // is back on the same port.
  sim = std::make_unique<SimProcess>(
      Z48SIM_PATH, std::vector<std::string>{"--tcp", url.substr(url.rfind(':') + 1)});
  // The port setting survives Close, so Open needs no new SetPort. The final count of 2 shows that
  // each successful connect raised its own event.
  c.connection.Close();
  c.connection.Open();
  EXPECT_EQ(c.Read(1, 61).Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(c.opened, 2);
}

TEST(Z48simRtuOverTcp, PanelReadsThroughTheSimulatorsSocket) {
  SimProcess sim(Z48SIM_PATH, {"--rtu-tcp", "0"});
  ASSERT_EQ(sim.LinkPath().rfind("rtu+tcp://127.0.0.1:", 0), 0u) << sim.LinkPath();
  NetClient c;
  c.client.SetServerAddress(1);
  c.Open(sim.LinkPath());
  ExpectPanelReads(c);
}

TEST(Ser2netGateway, PanelReadsZ48simBehindARealGateway) {
  SimProcess sim(Z48SIM_PATH, {});
  const std::string dir = TempDir();
  // The number is chosen up front because the configuration file has to name it before the gateway
  // starts.
  const int port = testsupport::FreeLoopbackPort();
  {
    // The inner scope closes the stream, so the file is completely written before ser2net reads
    // it.
    std::ofstream yaml(dir + "/ser2net.yaml");
    yaml << "connection: &z48\n"
         << "  accepter: tcp,127.0.0.1," << port << "\n"
         << "  connector: serialdev," << sim.LinkPath() << ",9600n81,local\n";
  }
  ChildProcess gateway({"ser2net", "-n", "-d", "-c", dir + "/ser2net.yaml"}, dir + "/ser2net.log");
  // This test has no retry, so a connect made before the gateway listens would be refused and
  // counted as a loss.
  ASSERT_TRUE(testsupport::WaitForListener(port, 5000));
  NetClient c;
  c.client.SetServerAddress(1);
  c.Open("rtu+tcp://127.0.0.1:" + std::to_string(port));
  ExpectPanelReads(c);
  EXPECT_TRUE(c.lost.empty());
  // The gateway goes first, as its configuration and log lie in the directory removed next.
  gateway.Stop();
  std::remove((dir + "/ser2net.yaml").c_str());
  std::remove((dir + "/ser2net.log").c_str());
  rmdir(dir.c_str());
}

TEST(SocatBridge, PanelReadsZ48simThroughSocat) {
  SimProcess sim(Z48SIM_PATH, {});
  const int port = testsupport::FreeLoopbackPort();
  // One connection, no probe: socat serves the first client only, so the link's connect is
  // retried until the bridge listens.
  ChildProcess bridge({"socat", "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
                       "FILE:" + sim.LinkPath() + ",raw,echo=0,b9600"});
  NetClient c;
  c.client.SetServerAddress(1);
  const std::string url = "rtu+tcp://127.0.0.1:" + std::to_string(port);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Losses from an earlier attempt would end the wait below at once, before this connect had an
    // outcome.
    c.lost.clear();
    c.Open(url);
    // The wait ends on either outcome; the second condition lets only a successful connect leave
    // the loop. Otherwise the port is closed and tried again after 20 ms, up to 100 times.
    if (c.PumpUntil([&] { return c.opened > 0 || !c.lost.empty(); }) && c.opened > 0)
      break;
    c.connection.Close();
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(c.opened, 1);
  ExpectPanelReads(c);
}

TEST(PymodbusServer, ReadsAnIndependentServersRegisters) {
  const std::string dir = TempDir();
  const int port = testsupport::FreeLoopbackPort();
  {
    std::ofstream py(dir + "/server.py");
    // Register i holds 1000 + i, and zero_mode makes the address on the wire the index itself. A
    // read at 401 thus gives 1401, and entry 60 of a read starting at 1 is register 61, with 1061.
    // Only unit 5 exists.
    py << "import sys\n"
          "from pymodbus.server import StartTcpServer\n"
          "from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusSlaveContext,\n"
          "                                ModbusServerContext)\n"
          "block = ModbusSequentialDataBlock(0, [1000 + i for i in range(600)])\n"
          "store = ModbusSlaveContext(hr=block, zero_mode=True)\n"
          "context = ModbusServerContext(slaves={5: store}, single=False)\n"
          "StartTcpServer(context=context, address=('127.0.0.1', int(sys.argv[1])))\n";
  }
  // The Debian package's interpreter, where python3-pymodbus lives.
  ChildProcess server({"/usr/bin/python3", dir + "/server.py", std::to_string(port)},
                      dir + "/server.log");
  ASSERT_TRUE(testsupport::WaitForListener(port, 10000));
  NetClient c;
  c.client.SetServerAddress(5);
  c.Open("tcp://127.0.0.1:" + std::to_string(port));
  const ReadEvent r = c.Read(401, 3);
  EXPECT_EQ(r.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(r.RegValues, (TRegValues{1401, 1402, 1403}));
  const ReadEvent live = c.Read(1, 61);
  // An ASSERT, because the next line indexes entry 60 and a shorter reply would be read out of
  // bounds.
  ASSERT_EQ(live.RegValues.size(), 61u);
  EXPECT_EQ(live.RegValues[60], 1061);
  server.Stop();
  for (const char *f : {"/server.py", "/server.log"})
    std::remove((dir + f).c_str());
  rmdir(dir.c_str());
}

} // namespace

#endif
