// SPDX-License-Identifier: GPL-3.0-or-later
// The stored form of a block of samples: byte for byte, round trips of awkward values, and what
// a damaged or foreign block gives back.

#include <gtest/gtest.h>

#include <limits>

#include "recording/sample_block.h"

namespace {

using namespace recording;

constexpr std::int64_t kT0 = 29433333LL * 60000; // a whole minute, Unix ms

std::span<const std::uint8_t> View(const std::string &bytes) {
  return {reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()};
}

TSample At(std::int64_t t) {
  TSample s;
  s.Unit = 7;
  s.TimeMs = t;
  return s;
}

TEST(SampleBlockTest, EachSampleIsTheChangeFromTheOneBefore) {
  // Worked out by hand: the first sample's time is the block's start (difference 0 -> 00) and
  // its values are taken from 0 (300 -> d8 04); the second is 1000 ms later (2000 -> d0 0f) and
  // one volt lower (-1 -> 01). Every other channel stays 0: a zero byte each.
  TSample first = At(kT0 + 5000), second = At(kT0 + 6000);
  first.Values[chMainsVoltageRN] = 300;
  second.Values[chMainsVoltageRN] = 299;
  TSampleBlock block;
  block.Append(first);
  block.Append(second);
  const std::string zeros(kChannelCount - 1, '\0');
  EXPECT_EQ(block.Bytes(), std::string("\x00\xd8\x04", 3) + zeros + "\xd0\x0f\x01" + zeros);
  EXPECT_EQ(block.T0(), kT0 + 5000);
  EXPECT_EQ(block.T1(), kT0 + 6000);
  EXPECT_EQ(block.Count(), 2);
}

TEST(SampleBlockTest, AwkwardValuesComeBackExactly) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // Extremes next to each other (their difference wraps), signs flipping, a value that does
  // not move, and readings as a running set gives them.
  const std::vector<std::array<std::int64_t, 3>> rows = {
      {0, kMin, 220}, {-1, kMax, 221}, {1, kMin, 219}, {-70000, 0, 219}, {4294967296, -1, 220},
  };
  TSampleBlock block;
  std::vector<TSample> written;
  std::int64_t t = kT0;
  for (const auto &row : rows) {
    TSample s = At(t);
    s.Values[chActivePower] = row[0];
    s.Values[chHourMeter] = row[1];
    s.Values[chGenVoltageUV] = row[2];
    s.Values[kChannelCount - 1] = 4;
    ASSERT_TRUE(block.Takes(s));
    block.Append(s);
    written.push_back(s);
    t += 997;
  }
  std::vector<TSample> back;
  ASSERT_TRUE(
      DecodeSampleBlock(7, block.T0(), block.Count(), kChannelCount, View(block.Bytes()), back));
  EXPECT_EQ(back, written);
}

TEST(SampleBlockTest, ABlockTakesLaterSamplesOfItsMinuteUpToItsSize) {
  TSampleBlock block;
  block.Append(At(kT0 + 30000));
  struct Case {
    std::int64_t t;
    bool takes;
  } cases[] = {
      {kT0 + 30001, true},  {kT0 + 59999, true},  {kT0 + 30000, false}, // not later
      {kT0 + 29000, false}, {kT0 + 60000, false},                       // next minute
      {kT0 - 1, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(block.Takes(At(c.t)), c.takes) << c.t - kT0;
  TSampleBlock full;
  for (std::int64_t i = 0; i < TSampleBlock::kMaxSamples; ++i)
    full.Append(At(kT0 + i));
  EXPECT_FALSE(full.Takes(At(kT0 + TSampleBlock::kMaxSamples)));
  EXPECT_TRUE(TSampleBlock{}.Takes(At(kT0 - 123)));
}

TEST(SampleBlockTest, ADamagedOrForeignBlockGivesWhatItHoldsWhole) {
  TSampleBlock block;
  for (int i = 0; i < 3; ++i) {
    TSample s = At(kT0 + i * 1000);
    s.Values[chEngineSpeed] = 1800 + i;
    block.Append(s);
  }
  const std::string &bytes = block.Bytes();
  std::vector<TSample> back;
  // Cut inside the third sample: two come back.
  EXPECT_FALSE(DecodeSampleBlock(7, block.T0(), 3, kChannelCount,
                                 View(bytes.substr(0, bytes.size() - 2)), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].Values[chEngineSpeed], 1801);
  // More bytes than the count says: the samples counted, and a refusal.
  back.clear();
  EXPECT_FALSE(DecodeSampleBlock(7, block.T0(), 2, kChannelCount, View(bytes), back));
  EXPECT_EQ(back.size(), 2u);
  // A varint that never ends.
  back.clear();
  EXPECT_FALSE(DecodeSampleBlock(7, kT0, 1, kChannelCount, View(std::string(12, '\xff')), back));
  EXPECT_TRUE(back.empty());

  // A writer that knew fewer channels: the rest read as 0. One that knew more: skipped.
  const std::string older = std::string("\x00\x04", 2) + std::string(9, '\0');
  back.clear();
  ASSERT_TRUE(DecodeSampleBlock(7, kT0, 1, 10, View(older.substr(0, 11)), back));
  EXPECT_EQ(back.at(0).Values[0], 2);
  EXPECT_EQ(back[0].Values[kChannelCount - 1], 0);
  const std::string newer =
      std::string("\x00", 1) + std::string(kChannelCount, '\x02') + "\x7f\x7f";
  back.clear();
  ASSERT_TRUE(DecodeSampleBlock(7, kT0, 1, kChannelCount + 2, View(newer), back));
  EXPECT_EQ(back.at(0).Values[kChannelCount - 1], 1);
}

} // namespace
