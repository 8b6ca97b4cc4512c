// SPDX-License-Identifier: GPL-3.0-or-later
// The link on a network port against a scripted peer that misbehaves as real servers and
// gateways do: refused and unanswered connects, a close in the middle of a reply, broken MBAP
// lengths, late replies, gateway exceptions, RTU replies cut anywhere by TCP. And a serial reply
// ended by its length.

#include <gtest/gtest.h>

#include <cerrno>

#include "common/text_structure.h"
#include "modbus/exception_codes.h"
#include "modbus/modbus_error.h"
#include "network_fixture.h"

namespace {

using namespace nettest;
using namespace modbus;

// A read-holding-registers reply without address or checksum: function 03, byte count 4, then the
// registers 0x1234 and 0x0007 high byte first. The tests that send it expect exactly these two
// values back, so the bytes and the expected RegValues have to change together.
const Bytes kLiveReplyPdu = {0x03, 0x04, 0x12, 0x34, 0x00, 0x07};

TEST(NetworkConnect, RefusedIsReportedAsALostDeviceAndRequestsGetNoReply) {
  int port;
  {
    // The listener exists only to obtain a port number. Once the block ends and destroys it, a
    // connect to that port is refused at once instead of hanging.
    ScriptedPeer closed(nullptr);
    port = closed.Port();
  } // nothing listens there any more
  NetClient c;
  c.Open("tcp://127.0.0.1:" + std::to_string(port));
  EXPECT_TRUE(c.connection.Active()) << "a network port opens at once";
  ASSERT_TRUE(c.PumpUntil([&] { return !c.lost.empty(); }));
  EXPECT_EQ(c.lost[0].Error, ECONNREFUSED);
  EXPECT_EQ(c.lost[0].Text, "127.0.0.1:" + std::to_string(port) + ": Connection refused");
  EXPECT_EQ(c.connection.LastOpenError(), c.lost[0].Text);
  EXPECT_EQ(c.opened, 0);
  // Asked after the loss has been reported, so it shows that a request on a dead link still ends
  // with its own event, and the size check below shows that it does not raise a second loss.
  EXPECT_EQ(c.Read(1, 2).Info.ReplyStatus, rsNoReply);
  EXPECT_EQ(c.lost.size(), 1u) << "raised once per loss";
}

TEST(NetworkConnect, AHostThatNeverAnswersLeavesOpenAndCloseImmediate) {
  // A backlog that is full drops further SYNs, as a host behind a dead route would: the
  // connect hangs.
  ScriptedPeer silent(nullptr, 0);
  // These connections are there to fill the peer's accept queue before the link tries. Linux still
  // lets one connection complete with a backlog of 0, so a single filler would not be enough. They
  // stay open until the timing is done.
  std::vector<int> fillers;
  for (int i = 0; i < 3; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(silent.Port()));
    // The socket is non-blocking, so this returns at once even when the handshake cannot finish.
    // The result is not checked because a pending connect is the expected outcome for the later
    // fillers.
    connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    fillers.push_back(fd);
  }
  NetClient c;
  // The clock covers Open, queuing a request, up to 200 ms of pumping and Close. With the limit of
  // 1500 ms that leaves about 1300 ms for everything except the pumping, far less than a TCP
  // connect to a silent host takes to give up.
  const auto start = std::chrono::steady_clock::now();
  c.Open(silent.Url("tcp://"));
  c.client.ReadHoldingRegisters(1, 2, 0);
  c.connection.ProcessMessages(200ms);
  c.connection.Close();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, 1500ms) << "the GUI thread never waits for the connect";
  EXPECT_EQ(c.opened, 0);
  for (int fd : fillers)
    close(fd);
}

// The .invalid top-level domain is reserved and never resolves. The port is opened twice: the
// first time only to close it while the lookup may be running, the second time to wait for the
// failure itself.
TEST(NetworkConnect, ANameThatDoesNotResolveIsALossAndNeverHoldsUpClose) {
  NetClient c;
  c.Open("tcp://no-such-gateway.invalid:502");
  // Started after Open, so only Close is timed here.
  const auto start = std::chrono::steady_clock::now();
  c.connection.Close(); // while the lookup may still wait for a DNS server
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
  c.connection.Open();
  ASSERT_TRUE(c.PumpUntil([&] { return !c.lost.empty(); }));
  // Either errno is accepted because the outcome depends on the machine's resolver: it may answer
  // that the name is unknown or not answer in time.
  EXPECT_TRUE(c.lost[0].Error == EHOSTUNREACH || c.lost[0].Error == ETIMEDOUT) << c.lost[0].Error;
  // rfind with position 0 tests for a prefix. The words after the host and port vary with the
  // resolver and are left unchecked.
  EXPECT_EQ(c.lost[0].Text.rfind("no-such-gateway.invalid:502: ", 0), 0u) << c.lost[0].Text;
}

TEST(NetworkConnect, OnAfterOpenFollowsTheConnect) {
  ScriptedPeer peer([](ScriptedPeer &p) { p.Hold(); });
  NetClient c;
  std::vector<int> observed; // the owner's count and Active, as the opened observer sees them
  // The observer copies the state at the moment it runs. A 1 in first place means OnAfterOpen had
  // already been counted, so {1, 1} proves the order as well as the call; an observer that ran
  // first would record 0.
  c.connection.AddOpenedObserver([&] { observed = {c.opened, c.connection.Active() ? 1 : 0}; });
  c.Open(peer.Url("tcp://"));
  EXPECT_TRUE(observed.empty()) << "not before the connect";
  ASSERT_TRUE(c.PumpUntil([&] { return c.opened == 1; }));
  EXPECT_TRUE(c.lost.empty());
  EXPECT_EQ(observed, (std::vector<int>{1, 1})) << "after OnAfterOpen, on an active connection";
}

// Two settings are refused by Open itself, with an exception, unlike a failed connect, which is
// reported later as a loss. Each refusal is checked twice: as the English sentence and as the
// structured text, whose template, arguments and context stay separate for translation.
TEST(NetworkConnect, ASerialOnlySettingIsRefusedOnANetworkPort) {
  NetClient c;
  c.connection.SetTransmissionMode(tmASCII);
  c.connection.SetPort("tcp://127.0.0.1:1502");
  EXPECT_THROW(c.connection.Open(), EModbusError);
  EXPECT_FALSE(c.connection.Active());
  EXPECT_NE(c.connection.LastOpenError().find("ASCII"), std::string::npos);
  EXPECT_EQ(
      z48test::Structure(c.connection.LastOpenErrorText()),
      "common:\"%1: %2\"(\"tcp://127.0.0.1:1502\", modbus:\"uma porta de rede leva quadros RTU a "
      "servidores; o modo ASCII e o modo servidor precisam de uma linha serial\")");
  EXPECT_TRUE(z48test::InCoreCatalog(c.connection.LastOpenErrorText()));
  // Back to RTU, so that the missing port is the only reason left for the second refusal.
  c.connection.SetTransmissionMode(tmRTU);
  c.connection.SetPort("rtu+tcp://127.0.0.1");
  EXPECT_THROW(c.connection.Open(), EModbusError);
  EXPECT_EQ(c.connection.LastOpenError(),
            "rtu+tcp://127.0.0.1: an RTU-over-TCP gateway needs its port, e.g. "
            "rtu+tcp://HOST:4001");
  EXPECT_EQ(
      z48test::Structure(c.connection.LastOpenErrorText()),
      "common:\"%1: %2\"(\"rtu+tcp://127.0.0.1\", modbus:\"um gateway RTU sobre TCP precisa da "
      "sua porta, por exemplo rtu+tcp://HOST:4001\")");
  EXPECT_TRUE(z48test::InCoreCatalog(c.connection.LastOpenErrorText()));
}

// The peer's script fills first and second before it sends the reply that ends the matching Read,
// so both hold their request by the time they are examined below.
TEST(ModbusTcp, RequestCarriesTheMbapHeaderAndTheReplyIsMatchedByTransactionId) {
  Bytes first, second;
  ScriptedPeer peer([&](ScriptedPeer &p) {
    first = p.ReceiveMbap();
    // A late reply to a transaction long gone comes first: passed over.
    p.Send(MbapReply(first, {0x03, 0x04, 0xDE, 0xAD, 0xBE, 0xEF}, 0x7777));
    // The same request answered under its own transaction id. Had the reply before it been
    // accepted, the registers would read 0xDEAD and 0xBEEF instead of these.
    p.Send(MbapReply(first, kLiveReplyPdu));
    second = p.ReceiveMbap();
    p.Send(MbapReply(second, kLiveReplyPdu));
    p.Hold();
  });
  NetClient c;
  c.client.SetServerAddress(9);
  c.Open(peer.Url("tcp://"));
  const ReadEvent r = c.Read(1, 2);
  EXPECT_EQ(r.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(r.RegValues, (TRegValues{0x1234, 0x0007}));
  ASSERT_EQ(first.size(), 12u);
  // The comparison skips bytes 0 and 1, the transaction id, whose starting value is not fixed
  // here. The 12 bytes are a 7-byte header and a 5-byte PDU; the length field says 6 because it
  // counts the unit id and the PDU.
  EXPECT_EQ(Bytes(first.begin() + 2, first.end()),
            (Bytes{0x00, 0x00, 0x00, 0x06, 9, 0x03, 0x00, 0x01, 0x00, 0x02}))
      << "protocol 0, length 6, unit id = ServerAddress, PDU, no CRC";
  EXPECT_EQ(c.Read(1, 2).Info.ReplyStatus, rsValidReply);
  ASSERT_EQ(second.size(), 12u);
  EXPECT_EQ((second[0] << 8 | second[1]), (first[0] << 8 | first[1]) + 1)
      << "transaction ids count up";
}

class ModbusTcpBrokenLength : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(ModbusTcpBrokenLength, GivesNoReplyAndTheNextRequestStartsClean) {
  const std::uint16_t length = GetParam();
  ScriptedPeer peer([&](ScriptedPeer &p) {
    const Bytes request = p.ReceiveMbap();
    // Thirteen bytes go out: a 7-byte header and a 6-byte PDU, for which the right length would be
    // 7. The parameter is put in its place, high byte first, so 255 becomes 00 FF. Whatever
    // remains of these bytes must not be taken for the start of the next reply.
    p.Send({request[0], request[1], 0, 0, static_cast<std::uint8_t>(length >> 8),
            static_cast<std::uint8_t>(length & 0xFF), request[6], 0x03, 0x04, 1, 2, 3, 4});
    const Bytes next = p.ReceiveMbap();
    p.Send(MbapReply(next, kLiveReplyPdu));
    p.Hold();
  });
  NetClient c;
  c.client.SetServerAddress(1);
  c.Open(peer.Url("tcp://"));
  EXPECT_EQ(c.Read(1, 2).Info.ReplyStatus, rsNoReply);
  const ReadEvent r = c.Read(1, 2);
  EXPECT_EQ(r.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(r.RegValues, (TRegValues{0x1234, 0x0007}));
}

// 0 leaves no room even for the unit id, 1 leaves the unit id without a function code, 255 is one
// above the largest legal value (unit id plus a 253-byte PDU), and 65535 is the field's maximum.
INSTANTIATE_TEST_SUITE_P(Lengths, ModbusTcpBrokenLength, ::testing::Values(0, 1, 255, 65535));

struct GatewayCase {
  std::uint8_t code;
  const char *name;
};

class GatewayException : public ::testing::TestWithParam<GatewayCase> {};

TEST_P(GatewayException, ComesBackAsAnExceptionWithItsName) {
  const GatewayCase g = GetParam();
  ScriptedPeer peer([&](ScriptedPeer &p) {
    const Bytes request = p.ReceiveMbap();
    // 0x83 is function 03 with the high bit set, which marks an exception reply; the single byte
    // after it is the code.
    p.Send(MbapReply(request, {0x83, g.code}));
    p.Hold();
  });
  NetClient c;
  c.client.SetServerAddress(3);
  c.Open(peer.Url("tcp://"));
  const ReadEvent r = c.Read(1, 61);
  EXPECT_EQ(r.Info.ReplyStatus, rsExceptionReply);
  EXPECT_EQ(r.Info.ExceptionCode, g.code);
  EXPECT_EQ(DefaultExceptionDescription(r.Info.ExceptionCode), g.name);
}

INSTANTIATE_TEST_SUITE_P(Codes, GatewayException,
                         ::testing::Values(GatewayCase{0x0A, "Gateway path unavailable"},
                                           GatewayCase{0x0B,
                                                       "Gateway target device failed to respond"}));

struct CloseCase {
  const char *scheme;
};

class PeerClosesMidReply : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PeerClosesMidReply, NoReplyAndTheDeviceIsLost) {
  const bool mbap = std::string(GetParam().scheme) == "tcp://";
  ScriptedPeer peer([&](ScriptedPeer &p) {
    if (mbap) {
      const Bytes request = p.ReceiveMbap();
      Bytes reply = MbapReply(request, kLiveReplyPdu);
      // The full reply has 13 bytes. Cut to 9 it keeps the header, the function and the byte
      // count, so the header promises 7 bytes and only 3 of them arrive.
      reply.resize(9);
      p.Send(reply);
    } else {
      p.Receive(8);
      // The first 4 bytes of a 9-byte RTU reply: the byte count is there, the data is not.
      p.Send({0x01, 0x03, 0x04, 0x12});
    }
    p.CloseClient();
  });
  NetClient c;
  c.client.SetServerAddress(1);
  c.Open(peer.Url(GetParam().scheme));
  EXPECT_EQ(c.Read(1, 2).Info.ReplyStatus, rsNoReply);
  // The loss is pumped for separately, since Read returns with the reply event and the report may
  // come after it.
  ASSERT_TRUE(c.PumpUntil([&] { return !c.lost.empty(); }));
  // An orderly close by the peer carries no errno of its own, so the link reports ECONNRESET with
  // its own wording, not the system's text for that number.
  EXPECT_EQ(c.lost[0].Error, ECONNRESET);
  EXPECT_EQ(c.lost[0].Text,
            "127.0.0.1:" + std::to_string(peer.Port()) + ": connection closed by the peer");
}

INSTANTIATE_TEST_SUITE_P(Framings, PeerClosesMidReply,
                         ::testing::Values(CloseCase{"tcp://"}, CloseCase{"rtu+tcp://"}));

// The whole reply is 9 bytes: address, function, byte count, 4 data bytes and 2 of CRC. The cuts
// send 2, 3 and 4 of them, so the first piece ends before the byte count from which the length
// follows.
TEST(RtuOverTcp, AReplyCutAnywhereByTcpIsJoinedByItsLength) {
  const Bytes reply = linktest::WithCRC({0x01, 0x03, 0x04, 0x12, 0x34, 0x00, 0x07});
  Bytes request;
  ScriptedPeer peer([&](ScriptedPeer &p) {
    request = p.Receive(8);
    // Far longer apart than SilentTime (20 ms): on a serial line this would be two frames.
    p.Send(Bytes(reply.begin(), reply.begin() + 2));
    std::this_thread::sleep_for(150ms);
    p.Send(Bytes(reply.begin() + 2, reply.begin() + 5));
    std::this_thread::sleep_for(150ms);
    p.Send(Bytes(reply.begin() + 5, reply.end()));
    // A second request straight after the first reply: both frames in one segment.
    p.Receive(8);
    // Two complete 9-byte frames in one write. The reader has to end the first at its own length,
    // pass it over because it comes from server 2, and keep the other 9 bytes as the reply. The
    // zeros would show up in RegValues if the wrong frame were taken.
    Bytes two = linktest::WithCRC({0x02, 0x03, 0x04, 0, 0, 0, 0}); // another server's
    two.insert(two.end(), reply.begin(), reply.end());
    p.Send(two);
    p.Hold();
  });
  NetClient c;
  c.client.SetServerAddress(1);
  c.Open(peer.Url("rtu+tcp://"));
  const ReadEvent r = c.Read(1, 2);
  EXPECT_EQ(r.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(r.RegValues, (TRegValues{0x1234, 0x0007}));
  EXPECT_EQ(request, linktest::WithCRC({0x01, 0x03, 0x00, 0x01, 0x00, 0x02}))
      << "RTU frames with their CRC";
  const ReadEvent second = c.Read(1, 2);
  EXPECT_EQ(second.Info.ReplyStatus, rsValidReply);
  EXPECT_EQ(second.RegValues, (TRegValues{0x1234, 0x0007}));
}

// On a serial line, the option ends a reply at its length: a stray byte that follows soon after
// (well inside SilentTime) is not part of it. Without the option the end-of-frame silence rule
// joins them and the CRC fails.
class SerialReplyEnd : public ::testing::TestWithParam<bool> {};

TEST_P(SerialReplyEnd, ByLengthOrBySilence) {
  const bool byLength = GetParam();
  testsupport::PtyPair pty;
  NetClient c;
  c.connection.SetBaudRate(br9600);
  c.connection.SetParity(psNone);
  // The stray byte follows after 50 ms, well inside this silence, so the silence rule alone yields
  // one 10-byte frame. The receive time of 2000 ms leaves ample room for both waits.
  c.connection.SetSilentInterval(200); // about 230 ms of silence at 9600
  c.connection.SetReceiveTimeout(2000);
  c.connection.SetReplyEndsByLength(byLength);
  c.client.SetServerAddress(1);
  c.Open(pty.SlavePath());
  c.client.ReadHoldingRegisters(1, 2, 0);
  // Waits for the request to be on the line, so that the reply is not written before the link is
  // ready for it.
  pty.Read(8, 5s);
  pty.Write(linktest::WithCRC({0x01, 0x03, 0x04, 0x12, 0x34, 0x00, 0x07}));
  std::this_thread::sleep_for(50ms);
  pty.Write(Bytes{0xFF});
  ASSERT_TRUE(c.PumpUntil([&] { return !c.reads.empty(); }));
  EXPECT_EQ(c.reads[0].Info.ReplyStatus, byLength ? rsValidReply : rsNoReply);
}

INSTANTIATE_TEST_SUITE_P(Option, SerialReplyEnd, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "ByLength" : "BySilence"; });

// The default matters to tests that never set the option: GapInsideAnRTUReplySplitsIt, for one,
// expects silence to end a frame.
TEST(SerialReplyEnd, IsOffByDefault) {
  TModbusConnection connection;
  EXPECT_FALSE(connection.ReplyEndsByLength());
}

} // namespace
