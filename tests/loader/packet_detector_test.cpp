// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/packet_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using loader::TPacketDetector;

// These tests feed text in chunks to a TPacketDetector and check which packets it cuts out and
// what it keeps. Fed text collects in a buffer; whatever lies between the start and the stop
// string goes to OnPacket, and the rest waits for the next Feed. An empty start string means that
// a packet is open from the beginning. The later tests cover the two ways the buffer is lost:
// reaching 1024 characters without a packet, and a change of either string.
struct DetectorCase {
  const char *name;
  std::string start, stop;
  std::vector<std::string> chunks;
  std::vector<std::string> packets; // texts handed to the handler, in order
  std::string bufferAfter;
  bool inPacketAfter;
};

class PacketDetectorCases : public testing::TestWithParam<DetectorCase> {};

TEST_P(PacketDetectorCases, CutsPacketsAndKeepsTheRest) {
  const auto &c = GetParam();
  TPacketDetector d(c.start, c.stop);
  std::vector<std::string> got;
  // The handler has to be set before the first Feed, because packets are delivered during that
  // call.
  d.OnPacket = [&](TPacketDetector &, const std::string &t) { got.push_back(t); };
  for (const auto &chunk : c.chunks)
    d.Feed(chunk);
  EXPECT_EQ(got, c.packets);
  EXPECT_EQ(d.Buffer(), c.bufferAfter);
  EXPECT_EQ(d.InPacket(), c.inPacketAfter);
}

// With start "o" and stop "?", the chunk "?o?" gives one empty packet: the first "?" lies before
// the start and is dropped. In MultiCharStop the stop string is found although its last character
// comes in a second chunk. Text without a start is kept unchanged, as in "abc#".
INSTANTIATE_TEST_SUITE_P(
    DetectorRules, PacketDetectorCases,
    testing::Values(
        DetectorCase{"AnnouncementInOneChunk", "*", "#", {"*B#"}, {"B"}, "", false},
        DetectorCase{"AnnouncementSplit", "*", "#", {"xx*", "H", "#yy"}, {"H"}, "yy", false},
        DetectorCase{"EmptyCode", "*", "#", {"*#"}, {""}, "", false},
        DetectorCase{"NoStartKeepsBufferAsIs", "*", "#", {"abc#"}, {}, "abc#", false},
        DetectorCase{"StartDiscardsWhatPrecedes", "*", "#", {"ab*c"}, {}, "*c", true},
        DetectorCase{"TwoPacketsInOneChunk", "*", "#", {"*B#*C#*"}, {"B", "C"}, "*", true},
        DetectorCase{"NoStartStringIsInsideAtOnce", "", "?", {"o", "k?x"}, {"ok"}, "x", true},
        DetectorCase{"BareStopWithoutStart", "", "?", {"?"}, {""}, "", true},
        DetectorCase{"StopSearchedAfterStart", "o", "?", {"?o?"}, {""}, "", false},
        DetectorCase{"MultiCharStop", "", "$#$", {"o?$#", "$"}, {"o?"}, "", true},
        // The stop string is looked for only past the start string, so "oo?" yields "o".
        DetectorCase{"StartThenStop", "o", "?", {"oo?"}, {"o"}, "", false}),
    [](const testing::TestParamInfo<DetectorCase> &i) { return std::string(i.param.name); });

TEST(PacketDetector, DiscardsABufferOf1024CharactersWithoutAPacket) {
  TPacketDetector d("", "$#$");
  int packets = 0;
  d.OnPacket = [&](TPacketDetector &, const std::string &) { ++packets; };
  d.Feed(std::string(1023, 'o'));
  EXPECT_EQ(d.Buffer().size(), 1023u);
  // This is character 1024, which empties the buffer. InPacket is then false even though the start
  // string is empty.
  d.Feed("?");
  EXPECT_TRUE(d.Buffer().empty());
  EXPECT_FALSE(d.InPacket());
  // A stop string whose beginning was thrown away no longer completes a packet.
  TPacketDetector s("*", "#");
  // Both detectors share one handler, so packets counts for the two together.
  s.OnPacket = d.OnPacket;
  s.Feed("*" + std::string(1023, 'x'));
  s.Feed("B#");
  EXPECT_EQ(packets, 0);
  EXPECT_EQ(s.Buffer(), "B#");
}

TEST(PacketDetector, PacketCompletingAtTheLimitIsStillDelivered) {
  TPacketDetector d("", "$#$");
  std::vector<std::string> got;
  d.OnPacket = [&](TPacketDetector &, const std::string &t) { got.push_back(t); };
  d.Feed(std::string(1022, 'o'));
  // The text reaches 1025 characters, yet the packet is delivered: the whole chunk is searched
  // before the limit applies. A check after each character would empty the buffer at 1024, with
  // only "$#" received.
  d.Feed("$#$");
  EXPECT_EQ(got, std::vector<std::string>{std::string(1022, 'o')});
}

TEST(PacketDetector, ChangingAStringDiscardsTheBufferAndTheSameTextDoesNot) {
  TPacketDetector d("", "?");
  d.Feed("abc");
  // Setting the same text again must do nothing; otherwise a handler that repeats its setting
  // would lose the input each time.
  d.SetStartString("");
  EXPECT_EQ(d.Buffer(), "abc");
  EXPECT_TRUE(d.InPacket());
  d.SetStartString("o");
  EXPECT_EQ(d.Buffer(), "");
  EXPECT_FALSE(d.InPacket());
  d.Feed("xo");
  EXPECT_EQ(d.Buffer(), "o");
  d.SetStopString("!");
  EXPECT_EQ(d.Buffer(), "");
}

TEST(PacketDetector, HandlerChangingTheStartStringLosesTheRestOfTheBuffer) {
  TPacketDetector d("", "?");
  std::vector<std::string> got;
  // The handler receives the detector itself and changes it while Feed is still running, so Feed
  // must cope with a buffer that is emptied during the call.
  d.OnPacket = [&](TPacketDetector &self, const std::string &t) {
    got.push_back(t);
    self.SetStartString("o");
  };
  // "a" is delivered, then the new start string discards the remaining "o?", so a complete second
  // packet is lost.
  d.Feed("a?o?");
  EXPECT_EQ(got, std::vector<std::string>{"a"});
  EXPECT_EQ(d.Buffer(), "");
  // Here the handler sets "o" once more, which changes nothing, and the packet between "o" and "?"
  // is empty.
  d.Feed("o?");
  EXPECT_EQ(got, (std::vector<std::string>{"a", ""}));
}

} // namespace
