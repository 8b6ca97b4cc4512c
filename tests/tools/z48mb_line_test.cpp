// SPDX-License-Identifier: GPL-3.0-or-later
// z48mb end to end against a scripted server on a pseudo-terminal: what it sends, what it
// prints and its exit status for the replies a line really gives.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_pair.h"
#include "tool_process.h"

namespace toolstest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One exchange of the script: the request expected (its length is what is read) and the reply
// written back (none: stay silent).
struct Step {
  Bytes request;
  Bytes reply;
};

class Z48mbLine : public testing::Test {
protected:
  // Runs z48mb with `args` (the port added) while the script plays the server.
  TToolRun Run(std::vector<std::string> args, const std::vector<Step> &script) {
    args.insert(args.begin(), {"-p", pty.SlavePath()});
    std::thread server([&] {
      for (const Step &step : script) {
        received.push_back(pty.Read(step.request.size(), std::chrono::milliseconds(5000)));
        if (!step.reply.empty())
          pty.Write(step.reply);
      }
    });
    TToolRun run = RunTool(Z48MB_PATH, args);
    server.join();
    return run;
  }

  void ExpectRequests(const std::vector<Step> &script) {
    ASSERT_EQ(received.size(), script.size());
    for (std::size_t i = 0; i < script.size(); ++i)
      EXPECT_EQ(received[i], script[i].request) << "request " << i;
  }

  testsupport::PtyPair pty;
  std::vector<Bytes> received;
};

// CRCs and LRCs below were computed apart from the code under test (bitwise CRC-16/MODBUS).
const Bytes ReadTwo = {0x01, 0x03, 0x00, 0x01, 0x00, 0x02, 0x95, 0xCB};
const Bytes TwoValues = {0x01, 0x03, 0x04, 0x00, 0x0A, 0x01, 0x02, 0x5A, 0x60};

TEST_F(Z48mbLine, ReadPrintsValuesAndStatus) {
  const std::vector<Step> script = {{ReadTwo, TwoValues}};
  const TToolRun run = Run({"read", "1", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.out, "1 10\n2 258\nstatus rsValidReply attempts 1\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Z48mbLine, FramesAndHexValues) {
  const std::vector<Step> script = {{ReadTwo, TwoValues}};
  const TToolRun run = Run({"--frames", "--hex", "read", "1", "2"}, script);
  EXPECT_EQ(run.out, "> 01 03 00 01 00 02 95 CB\n"
                     "< 01 03 04 00 0A 01 02 5A 60\n"
                     "1 0x000A\n2 0x0102\nstatus rsValidReply attempts 1\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Z48mbLine, ExceptionReplyIsNamedAndFails) {
  const TToolRun run = Run({"read", "1", "2"}, {{ReadTwo, {0x01, 0x83, 0x02, 0xC0, 0xF1}}});
  EXPECT_EQ(run.out,
            "1 0\n2 0\nstatus rsExceptionReply attempts 1 exception 2 (Illegal data address)\n");
  EXPECT_EQ(run.status, 1);
}

TEST_F(Z48mbLine, SilenceIsNoReply) {
  const TToolRun run = Run({"-t", "100", "--frames", "read", "1", "2"}, {{ReadTwo, {}}});
  EXPECT_EQ(run.out,
            "> 01 03 00 01 00 02 95 CB\n< (nothing)\n1 0\n2 0\nstatus rsNoReply attempts 1\n");
  EXPECT_EQ(run.status, 1);
}

TEST_F(Z48mbLine, RetriesPastBadChecksums) {
  Bytes bad = TwoValues;
  bad.back() ^= 0xFF;
  const std::vector<Step> script = {{ReadTwo, bad}, {ReadTwo, bad}, {ReadTwo, TwoValues}};
  const TToolRun run = Run({"-r", "3", "-t", "2000", "read", "1", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.out, "1 10\n2 258\nstatus rsValidReply attempts 3\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Z48mbLine, WriteOneAndSeveralRegisters) {
  const Bytes single = {0x01, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x08};
  TToolRun run = Run({"write", "30008", "5"}, {{single, single}});
  EXPECT_EQ(run.out, "status rsValidReply attempts 1\n");
  EXPECT_EQ(run.status, 0);

  received.clear();
  const std::vector<Step> script = {
      {{0x01, 0x10, 0x01, 0x91, 0x00, 0x03, 0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x69, 0xC5},
       {0x01, 0x10, 0x01, 0x91, 0x00, 0x03, 0xD0, 0x19}}};
  run = Run({"write", "401", "1", "2", "3"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.out, "status rsValidReply attempts 1\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Z48mbLine, ASCIIFraming) {
  // LRC of the request: 01 + 03 + 00 + 01 + 00 + 02 = 07, 100 - 07 = F9; of the reply:
  // 01 + 03 + 04 + 00 + 0A + 01 + 02 = 15, 100 - 15 = EB.
  const std::string request = ":010300010002F9\r\n";
  const std::string reply = ":010304000A0102EB\r\n";
  const std::vector<Step> script = {
      {Bytes(request.begin(), request.end()), Bytes(reply.begin(), reply.end())}};
  const TToolRun run = Run({"-m", "ascii", "read", "1", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.out, "1 10\n2 258\nstatus rsValidReply attempts 1\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Z48mbLine, RepeatPrintsCountsAndTiming) {
  const Bytes silence;
  const std::vector<Step> script = {{ReadTwo, TwoValues}, {ReadTwo, silence}, {ReadTwo, TwoValues}};
  const TToolRun run = Run({"--repeat", "3", "-t", "1000", "read", "1", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.status, 1) << "one of the three got no reply";
  const std::string head =
      "1 10\n2 258\nstatus rsValidReply attempts 1\ntransactions 3 rsNoReply 1 rsValidReply 2\n";
  ASSERT_EQ(run.out.substr(0, head.size()), head) << run.out;
  EXPECT_TRUE(testing::internal::RE::PartialMatch(
      run.out.substr(head.size()),
      testing::internal::RE(
          "^timing mean [0-9.]+ ms p95 [0-9.]+ ms min [0-9.]+ ms max [0-9.]+ ms\n$")))
      << run.out;
}

TEST(Z48mbCommandLine, UsageAndPortErrors) {
  TToolRun run = RunTool(Z48MB_PATH, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Usage: z48mb [OPTIONS] read START COUNT"), std::string::npos);

  run = RunTool(Z48MB_PATH, {"read", "1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "z48mb: read takes START and COUNT\nTry 'z48mb --help'.\n");

  run = RunTool(Z48MB_PATH, {"-p", "/nonexistent/ttyX", "read", "1", "1"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err.rfind("z48mb: /nonexistent/ttyX: Could not open serial port", 0), 0u)
      << run.err;
  EXPECT_EQ(run.out, "");
}

} // namespace
} // namespace toolstest
