// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_number_format.h"

#include <gtest/gtest.h>

namespace panel {
namespace {

// Pins the helpers that turn scaled integers into LCD text: tenths and hundredths with a separator
// chosen by the caller, fields padded on the left, and numbers with leading zeros. Each test
// compares the whole string, so sign, padding and cutting are checked together.
TEST(LcdNumberFormat, OneDecimal) {
  const struct {
    std::int64_t tenths;
    const char *text;
  } cases[] = {{600, "60,0"},       {599, "59,9"},     {0, "0,0"},
               {7, "0,7"},          {-5, "-0,5"},      {-100, "-10,0"},
               {-32768, "-3276,8"}, {65535, "6553,5"}, {12345, "1234,5"}};
  for (const auto &c : cases) {
    EXPECT_EQ(OneDecimal(c.tenths, ','), c.text) << c.tenths;
  }
  EXPECT_EQ(OneDecimal(-15, '.'), "-1.5");
}

// For -85 the whole part is 0, which cannot carry a sign, so the minus has to be written
// separately; 5 needs its inner zero to read 0,05 and not 0,5.
TEST(LcdNumberFormat, TwoDecimals) {
  const struct {
    std::int64_t hundredths;
    const char *text;
  } cases[] = {{-85, "-0,85"},  {5, "0,05"}, {100, "1,00"}, {-100, "-1,00"},
               {1234, "12,34"}, {0, "0,00"}, {-1, "-0,01"}, {65535, "655,35"}};
  for (const auto &c : cases) {
    EXPECT_EQ(TwoDecimals(c.hundredths, ','), c.text) << c.hundredths;
  }
  EXPECT_EQ(TwoDecimals(210, '.'), "2.10");
}

TEST(LcdNumberFormat, RightAligned) {
  EXPECT_EQ(RightAligned("220", 5), "  220");
  EXPECT_EQ(RightAligned("12345", 5), "12345");
  EXPECT_EQ(RightAligned("-3276,8", 6), "3276,8"); // the leading characters go
  EXPECT_EQ(RightAligned("1800", 4), "1800");
  EXPECT_EQ(RightAligned("65535", 4), "5535");
  EXPECT_EQ(RightAligned("", 2), "  ");
}

TEST(LcdNumberFormat, FixedDigitFields) {
  EXPECT_EQ(FiveDigits(0), "00000");
  EXPECT_EQ(FiveDigits(57), "00057");
  EXPECT_EQ(FiveDigits(65535), "65535");
  EXPECT_EQ(FiveDigits(1193046), "93046"); // a longer number keeps its last five digits
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(9), "09");
  EXPECT_EQ(TwoDigits(10), "10");
  // Two digits are a minimum, so 127 stays whole, unlike FiveDigits, which drops the leading
  // digits.
  EXPECT_EQ(TwoDigits(127), "127");
}

} // namespace
} // namespace panel
