// SPDX-License-Identifier: GPL-3.0-or-later
// The scan's candidates, likely addresses, time-outs and the recognition of a controller.

#include <gtest/gtest.h>

#include <set>

#include "line/bus_scan.h"
#include "line/scan_result.h"
#include "line/scan_settings.h"

namespace {

using namespace line;
using namespace std::chrono_literals;

TEST(ScanSettings, EveryRateAndFramingOnceTheUsualOnesFirst) {
  const auto c = ScanCandidates();
  ASSERT_EQ(c.size(), 8u * 4u);
  std::set<std::string> texts;
  for (const auto &s : c)
    texts.insert(SettingText(s));
  EXPECT_EQ(texts.size(), c.size());
  EXPECT_EQ(SettingText(c.front()), "9600 8N1");
  // The framings of one rate stay together, so bytes heard at one lead to the others next.
  for (std::size_t i = 0; i < c.size(); ++i)
    EXPECT_EQ(c[i].BaudRate, c[i - i % 4].BaudRate);
  EXPECT_EQ(texts.count("115200 8O1"), 1u);
  EXPECT_EQ(texts.count("1200 8N2"), 1u);
  EXPECT_EQ(texts.count("9600 8E2"), 0u); // two stop bits only without parity
  for (const auto &s : c)
    EXPECT_EQ(ParseSettingText(SettingText(s)), s);
  EXPECT_FALSE(ParseSettingText("9600 7N1"));
  EXPECT_FALSE(ParseSettingText("9600 8X1"));
}

TEST(ScanSettings, LikelyAddressesInsideTheRange) {
  using V = std::vector<std::uint8_t>;
  EXPECT_EQ(LikelyAddresses(1, 247), (V{1, 2, 3, 4, 5, 247}));
  EXPECT_EQ(LikelyAddresses(3, 10), (V{3, 4, 5}));
  EXPECT_EQ(LikelyAddresses(100, 103), (V{100, 101, 102, 103}));
  EXPECT_EQ(LikelyAddresses(7, 7), (V{7}));
}

TEST(ScanSettings, TimeOuts) {
  const TScanSetting s9600{9600, modbus::psNone, modbus::sb1};
  // 15 characters of 10 bits at 9600: 15.6 ms, and 100 ms.
  EXPECT_EQ(TBusScan::SettingsTimeout(s9600), 116ms);
  EXPECT_EQ(TBusScan::SettingsTimeout({1200, modbus::psEven, modbus::sb1}), 238ms);
  // Nothing measured: the settings probe's time, under the ceiling.
  EXPECT_EQ(TBusScan::AddressTimeout(s9600, std::nullopt, 1000ms), 116ms);
  EXPECT_EQ(TBusScan::AddressTimeout(s9600, std::nullopt, 50ms), 50ms);
  // Measured 17 ms: 25.5 ms and 3.5 characters (3.6 ms).
  EXPECT_EQ(TBusScan::AddressTimeout(s9600, 17000us, 1000ms), 30ms);
  // The floor and the ceiling.
  EXPECT_EQ(TBusScan::AddressTimeout({115200, modbus::psNone, modbus::sb1}, 2000us, 1000ms), 20ms);
  EXPECT_EQ(TBusScan::AddressTimeout(s9600, 900000us, 1000ms), 1000ms);
}

TEST(ScanResult, ControllerRecognisedByItsStatusWord) {
  std::vector<modbus::Word> block(61, 0);
  struct Case {
    modbus::Word status;
    bool z48;
  };
  for (const Case c : {Case{0x0040, true}, {0x0143, true}, {0x0000, false}, {0x0060, false},
                       {0x0840, false}, {0x00F0, false}}) {
    block[59] = c.status;
    EXPECT_EQ(LooksLikeZ48PlusBlock(block), c.z48) << c.status;
  }
  block[59] = 0x0040;
  EXPECT_FALSE(LooksLikeZ48PlusBlock(std::span(block).first(60)));
  EXPECT_EQ(SerialText(42), "Z48P00042");
  EXPECT_EQ(FirmwareText(215), "2.15");
  EXPECT_EQ(FirmwareText(7), "0.07");
}

} // namespace
