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

// Plays a scripted server on one end of a pseudo-terminal while the tool runs on the other. Run
// logs what the server thread read in received, and ExpectRequests compares that log with the
// script afterwards, so a test calls them in that order.
class Z48mbLine : public testing::Test {
protected:
  // Runs z48mb with `args` once, without banner, on the port (put before the values) while the
  // script plays the server.
  TToolRun Run(std::vector<std::string> args, const std::vector<Step> &script,
               std::vector<std::string> values = {}) {
    // The final order is -1 -q, the test's options, the device, then the values to write.
    args.insert(args.begin(), {"-1", "-q"});
    args.push_back(pty.SlavePath());
    args.insert(args.end(), values.begin(), values.end());
    std::thread server([&] {
      for (const Step &step : script) {
        // A request that differs from the script is still logged and answered; only ExpectRequests
        // reports the difference.
        received.push_back(pty.Read(step.request.size(), std::chrono::milliseconds(5000)));
        if (!step.reply.empty())
          pty.Write(step.reply);
      }
    });
    TToolRun run = RunTool(Z48MB_PATH, args);
    // The thread appends to received without a lock, so it has to end before a test reads the
    // vector.
    server.join();
    return run;
  }

  void ExpectRequests(const std::vector<Step> &script) {
    // The assertion stops here on a length mismatch, because the loop indexes both vectors by the
    // script's size.
    ASSERT_EQ(received.size(), script.size());
    for (std::size_t i = 0; i < script.size(); ++i)
      EXPECT_EQ(received[i], script[i].request) << "request " << i;
  }

  testsupport::PtyPair pty;
  std::vector<Bytes> received;
};

// CRCs and LRCs below were computed apart from the code under test (bitwise CRC-16/MODBUS).
const Bytes ReadTwo = {0x01, 0x03, 0x00, 0x01, 0x00, 0x02, 0x95, 0xCB};
// After the address and function, 04 counts the data bytes; the registers come high byte first, so
// 00 0A is 10 and 01 02 is 258.
const Bytes TwoValues = {0x01, 0x03, 0x04, 0x00, 0x0A, 0x01, 0x02, 0x5A, 0x60};

// Reference 2 goes out as address 00 01, one lower, while the printed labels keep the numbering of
// the command line.
TEST_F(Z48mbLine, ReadPrintsValuesAndStatus) {
  const std::vector<Step> script = {{ReadTwo, TwoValues}};
  const TToolRun run = Run({"-r", "2", "-c", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.out, "-- Polling slave 1...\n[2]: \t10\n[3]: \t258\n\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0) << run.err;
}

// With -0 the reference is sent as given, so -r 1 produces the same request bytes as -r 2 does
// without it.
TEST_F(Z48mbLine, FramesAndHexValues) {
  const std::vector<Step> script = {{ReadTwo, TwoValues}};
  const TToolRun run = Run({"--frames", "-t", "4:hex", "-0", "-r", "1", "-c", "2"}, script);
  // Each frame line starts with its time in ms since the port opened.
  EXPECT_TRUE(testing::internal::RE::FullMatch(
      run.out, testing::internal::RE("[0-9]+\\.[0-9]{3} > 01 03 00 01 00 02 95 CB\n"
                                     "[0-9]+\\.[0-9]{3} < 01 03 04 00 0A 01 02 5A 60\n"
                                     "-- Polling slave 1...\n\\[1\\]: \t0x000A\n"
                                     "\\[2\\]: \t0x0102\n\n")))
      << run.out;
  EXPECT_EQ(run.status, 0);
}

// An exception reply carries the function with its top bit set, 03 becoming 83, followed by the
// exception code, here 02.
TEST_F(Z48mbLine, ExceptionReplyIsNamedAndFails) {
  const TToolRun run = Run({"-r", "2", "-c", "2"}, {{ReadTwo, {0x01, 0x83, 0x02, 0xC0, 0xF1}}});
  EXPECT_EQ(run.out, "") << "no values that never came from the device";
  EXPECT_EQ(run.err, "z48mb: exception 2 (illegal data address)\n");
  EXPECT_EQ(run.status, 1);
}

// The empty reply makes the server read the request and stay silent; -o 0.1 keeps the wait short.
TEST_F(Z48mbLine, SilenceIsNoReply) {
  const TToolRun run = Run({"-o", "0.1", "-r", "2", "-c", "2"}, {{ReadTwo, {}}});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "z48mb: no reply from 1 after 1 attempt\n");
  EXPECT_EQ(run.status, 1);
}

TEST_F(Z48mbLine, MismatchedReplyIsInvalid) {
  // A valid frame with one register where two were asked for.
  const TToolRun run =
      Run({"-r", "2", "-c", "2"}, {{ReadTwo, {0x01, 0x03, 0x02, 0x00, 0x0A, 0x38, 0x43}}});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "z48mb: invalid reply from 1\n");
  EXPECT_EQ(run.status, 1);
}

TEST_F(Z48mbLine, RetriesPastBadChecksums) {
  Bytes bad = TwoValues;
  // Flips only the last CRC byte, 60 to 9F, so the values inside are still right and the checksum
  // alone can cause the rejection.
  bad.back() ^= 0xFF;
  // Two bad replies and a good one use up all three tries, which is why the JSON line must report
  // three attempts and still be valid.
  const std::vector<Step> script = {{ReadTwo, bad}, {ReadTwo, bad}, {ReadTwo, TwoValues}};
  const TToolRun run = Run({"--retries", "3", "-o", "2", "-r", "2", "-c", "2", "--json"}, script);
  ExpectRequests(script);
  EXPECT_TRUE(testing::internal::RE::FullMatch(
      run.out,
      testing::internal::RE("\\{\"time\":\"[0-9-]+T[0-9:.]+Z\",\"address\":1,\"function\":3,"
                            "\"reference\":2,\"values\":\\[10,258\\],\"status\":\"valid\","
                            "\"attempts\":3,\"latency_ms\":[0-9.]+\\}\n")))
      << run.out;
  EXPECT_EQ(run.status, 0);
}

TEST_F(Z48mbLine, WriteOneAndSeveralRegisters) {
  // 30008 is 75 38 in hex, sent unchanged because of -0. A single write is confirmed by an echo of
  // the request, so the same bytes serve as the reply.
  const Bytes single = {0x01, 0x06, 0x75, 0x38, 0x00, 0x05, 0xD2, 0x08};
  TToolRun run = Run({"-0", "-r", "30008"}, {{single, single}}, {"5"});
  EXPECT_EQ(run.out, "Written 1 references.\n\n");
  EXPECT_EQ(run.status, 0);

  // Run appends to received, so the first write's request would break the count in ExpectRequests.
  received.clear();
  // Without -0, reference 402 goes out as 401, which is 01 91. Three registers take 00 03 and a
  // byte count of 06; the reply repeats only the address and the register count.
  const std::vector<Step> script = {
      {{0x01, 0x10, 0x01, 0x91, 0x00, 0x03, 0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x69, 0xC5},
       {0x01, 0x10, 0x01, 0x91, 0x00, 0x03, 0xD0, 0x19}}};
  run = Run({"-r", "402"}, script, {"1", "2", "3"});
  ExpectRequests(script);
  EXPECT_EQ(run.out, "Written 3 references.\n\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(Z48mbLine, ASCIIFraming) {
  // LRC of the request: 01 + 03 + 00 + 01 + 00 + 02 = 07, 100 - 07 = F9; of the reply:
  // 01 + 03 + 04 + 00 + 0A + 01 + 02 = 15, 100 - 15 = EB.
  const std::string request = ":010300010002F9\r\n";
  const std::string reply = ":010304000A0102EB\r\n";
  const std::vector<Step> script = {
      {Bytes(request.begin(), request.end()), Bytes(reply.begin(), reply.end())}};
  // The request asks for the same registers as ReadTwo, but as hex digits between a colon and CR
  // LF, with an LRC in place of the CRC.
  const TToolRun run = Run({"-m", "ascii", "-r", "2", "-c", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.out, "-- Polling slave 1...\n[2]: \t10\n[3]: \t258\n\n");
  EXPECT_EQ(run.status, 0);
}

// An ASCII reply ends at its CR LF in z48mb's default mode (replies ended by length) as with
// --keep-silence: stray bytes and a colon that restarts the frame are passed over.
TEST_F(Z48mbLine, ASCIIReplyAfterStrayBytesAndARestartingColon) {
  const std::string request = ":010300010002F9\r\n";
  const std::string reply = "\x05\x01:0103:010304000A0102EB\r\n";
  const std::vector<Step> script = {
      {Bytes(request.begin(), request.end()), Bytes(reply.begin(), reply.end())}};
  for (const bool keepSilence : {false, true}) {
    received.clear();
    std::vector<std::string> args = {"-m", "ascii", "-r", "2", "-c", "2"};
    if (keepSilence)
      args.push_back("--keep-silence");
    const TToolRun run = Run(args, script);
    ExpectRequests(script);
    EXPECT_EQ(run.out, "-- Polling slave 1...\n[2]: \t10\n[3]: \t258\n\n") << keepSilence;
    EXPECT_EQ(run.status, 0) << keepSilence << run.err;
  }
}

TEST_F(Z48mbLine, RepeatPrintsCountsAndTiming) {
  const Bytes silence;
  // The middle poll gets no answer, so the run must go on to the third poll and still end with a
  // failed status.
  const std::vector<Step> script = {{ReadTwo, TwoValues}, {ReadTwo, silence}, {ReadTwo, TwoValues}};
  const TToolRun run = Run({"--repeat", "3", "-o", "1", "-r", "2", "-c", "2"}, script);
  ExpectRequests(script);
  EXPECT_EQ(run.status, 1) << "one of the three got no reply";
  EXPECT_EQ(run.err, "z48mb: no reply from 1 after 1 attempt\n");
  const std::string head = "-- Polling slave 1...\n[2]: \t10\n[3]: \t258\n\n";
  // This must stop the test on a mismatch, since the substr below throws when the output is
  // shorter than head. The anchored pattern after it also requires that the third poll's values
  // are not printed again.
  ASSERT_EQ(run.out.substr(0, head.size()), head) << run.out;
  EXPECT_TRUE(testing::internal::RE::PartialMatch(
      run.out.substr(head.size()),
      testing::internal::RE(
          "^timing mean [0-9.]+ ms median [0-9.]+ ms p95 [0-9.]+ ms min [0-9.]+ ms max [0-9.]+ "
          "ms\n$")))
      << run.out;
}

// Covers the runs that need no server: help and version exit with 0, a usage error with 2 and a
// port that cannot be opened with 3.
TEST(Z48mbCommandLine, UsageAndPortErrors) {
  TToolRun run = RunTool(Z48MB_PATH, {"-h"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Usage: z48mb [options] DEVICE [values...]"), std::string::npos);

  run = RunTool(Z48MB_PATH, {"-V"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(testing::internal::RE::FullMatch(
      run.out, testing::internal::RE("z48mb [0-9]+\\.[0-9]+\\.[0-9]+\n")));

  // 70000 fits neither a signed nor an unsigned 16-bit register, whose ranges together span -32768
  // to 65535.
  run = RunTool(Z48MB_PATH, {"-t", "4", "/dev/ttyS0", "70000"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "z48mb: value: 70000 is outside -32768 to 65535\nTry 'z48mb -h'.\n");
  EXPECT_EQ(run.out, "");

  run = RunTool(Z48MB_PATH, {"-1", "-m", "rtu", "/nonexistent/ttyX"});
  EXPECT_EQ(run.status, 3);
  // rfind with position 0 matches only at the start, so whatever follows this prefix is left open.
  EXPECT_EQ(run.err.rfind("z48mb: /nonexistent/ttyX: Could not open serial port", 0), 0u)
      << run.err;
  EXPECT_EQ(run.out, "");
}

} // namespace
} // namespace toolstest
