// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/telnet_codec.h"
#include "netport/telnet_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace netport::telnet;

struct TRecorder : TDecoderSink {
  void OnNegotiation(uint8_t verb, uint8_t option) override {
    events.push_back("neg " + std::to_string(verb) + " " + std::to_string(option));
  }
  void OnSubnegotiation(uint8_t option, const TBytes &payload) override {
    std::string e = "sb " + std::to_string(option) + ":";
    for (uint8_t b : payload)
      e += " " + std::to_string(b);
    events.push_back(e);
  }
  std::vector<std::string> events;
};

// Feeds `wire` cut at every possible place into two pieces, and checks each cut gives the same.
void ExpectDecodes(const TBytes &wire, const std::string &data,
                   const std::vector<std::string> &events, bool binary = true) {
  for (size_t cut = 0; cut <= wire.size(); ++cut) {
    TDecoder decoder;
    decoder.SetBinaryReceive(binary);
    TRecorder sink;
    std::string got;
    decoder.Feed(std::span(wire).first(cut), got, sink);
    decoder.Feed(std::span(wire).subspan(cut), got, sink);
    EXPECT_EQ(got, data) << "cut at " << cut;
    EXPECT_EQ(sink.events, events) << "cut at " << cut;
  }
}

TEST(TelnetCodec, ImageBytes0xFFAreDoubledOnTheWayOutAndSingleOnTheWayIn) {
  const TBytes image{0x00, 0xFF, 0x41, 0xFF, 0xFF, 0x0D, 0x00};
  const TBytes wire = EscapeData(image);
  EXPECT_EQ(wire, (TBytes{0x00, 0xFF, 0xFF, 0x41, 0xFF, 0xFF, 0xFF, 0xFF, 0x0D, 0x00}));
  ExpectDecodes(wire, std::string(image.begin(), image.end()), {});
  // A whole block of 0xFF: twice the bytes, and back to one each.
  const TBytes ff(128, 0xFF);
  EXPECT_EQ(EscapeData(ff).size(), 256u);
  ExpectDecodes(EscapeData(ff), std::string(128, '\xFF'), {});
}

TEST(TelnetCodec, CommandsBetweenDataKeepTheirOrderAndLeaveTheDataWhole) {
  // ser2net's own greeting, a modem state notification with an escaped 255 in it, then data.
  TBytes wire{IAC, WILL, 3, IAC, DO, 3, IAC, WILL, 1, 'o', '?', IAC, NOP};
  const TBytes sb = Subnegotiation(OptComPort, TBytes{107, 0xFF});
  EXPECT_EQ(sb, (TBytes{IAC, SB, 44, 107, 0xFF, 0xFF, IAC, SE}));
  wire.insert(wire.end(), sb.begin(), sb.end());
  wire.push_back('*');
  ExpectDecodes(wire, "o?*", {"neg 251 3", "neg 253 3", "neg 251 1", "sb 44: 107 255"});
}

TEST(TelnetCodec, WithoutBinaryACarriageReturnsNulIsDropped) {
  const TBytes wire{'a', '\r', 0, 'b', '\r', '\n'};
  ExpectDecodes(wire, "a\rb\r\n", {}, /*binary=*/false);
  ExpectDecodes(wire, std::string("a\r\0b\r\n", 6), {}, /*binary=*/true);
}

TEST(TelnetCodec, AnEndlessOrBrokenSubnegotiationIsDropped) {
  TBytes endless{IAC, SB, 44};
  endless.insert(endless.end(), TDecoder::MaxSubnegotiation + 10, 7);
  endless.insert(endless.end(), {IAC, SE, 'x'});
  ExpectDecodes(endless, "x", {});
  // IAC followed by a verb inside a subnegotiation: the peer broke off, the verb counts.
  ExpectDecodes(TBytes{IAC, SB, 44, 1, IAC, WILL, 0, 'y'}, "y", {"neg 251 0"});
}

// What the option table answers, from a fresh table that accepts BINARY both ways and
// COM-PORT-OPTION on our side only (Teklo's choice), to one received negotiation.
TEST(TelnetOptions, RepliesToEachNegotiationOnce) {
  struct TCase {
    const char *what;
    bool askFirst; // we asked for the option ourselves first (WILL for DO/DONT, DO for WILL/WONT)
    uint8_t verb, option;
    TBytes reply;
    TOptionState ours, theirs;
  };
  const TOptionState No = TOptionState::No, Yes = TOptionState::Yes;
  const std::vector<TCase> cases = {
      {"peer offers binary", false, WILL, OptBinary, {IAC, DO, OptBinary}, No, Yes},
      {"peer asks us for binary", false, DO, OptBinary, {IAC, WILL, OptBinary}, Yes, No},
      {"peer asks for com port", false, DO, OptComPort, {IAC, WILL, OptComPort}, Yes, No},
      {"peer offers com port (a server's side)", false, WILL, OptComPort, {IAC, DONT, OptComPort},
       No, No},
      {"peer offers echo", false, WILL, OptEcho, {IAC, DONT, OptEcho}, No, No},
      {"peer asks for an unknown option", false, DO, 99, {IAC, WONT, 99}, No, No},
      {"peer declines what is off anyway", false, DONT, OptBinary, {}, No, No},
      {"peer answers our WILL with DO", true, DO, OptComPort, {}, Yes, No},
      {"peer answers our DO with WILL", true, WILL, OptBinary, {}, No, Yes},
      {"peer refuses our WILL", true, DONT, OptComPort, {}, No, No},
  };
  for (const TCase &c : cases) {
    TOptionTable t;
    t.Accept(OptBinary, true, true);
    t.Accept(OptComPort, true, false);
    if (c.askFirst) {
      if (c.verb == DO || c.verb == DONT)
        EXPECT_EQ(t.AskOurs(c.option), (TBytes{IAC, WILL, c.option})) << c.what;
      else
        EXPECT_EQ(t.AskTheirs(c.option), (TBytes{IAC, DO, c.option})) << c.what;
    }
    EXPECT_EQ(t.Receive(c.verb, c.option), c.reply) << c.what;
    EXPECT_EQ(t.Ours(c.option), c.ours) << c.what;
    EXPECT_EQ(t.Theirs(c.option), c.theirs) << c.what;
    // The same negotiation again changes nothing and is not answered: no loop.
    if (c.reply.empty() || c.ours == Yes || c.theirs == Yes) {
      EXPECT_TRUE(t.Receive(c.verb, c.option).empty()) << c.what << " (repeated)";
    }
  }
}

TEST(TelnetOptions, AnOptionSwitchedOffLaterIsAcknowledgedAndCountsAsRefused) {
  TOptionTable t;
  t.Accept(OptBinary, true, true);
  t.AskOurs(OptBinary);
  t.Receive(DO, OptBinary);
  EXPECT_FALSE(t.RefusedOurs(OptBinary));
  EXPECT_EQ(t.Receive(DONT, OptBinary), (TBytes{IAC, WONT, OptBinary}));
  EXPECT_TRUE(t.RefusedOurs(OptBinary));
  EXPECT_EQ(t.Ours(OptBinary), TOptionState::No);
  // Asking twice sends once.
  EXPECT_EQ(t.AskOurs(OptComPort), (TBytes{IAC, WILL, OptComPort}));
  EXPECT_TRUE(t.AskOurs(OptComPort).empty());
}

} // namespace
