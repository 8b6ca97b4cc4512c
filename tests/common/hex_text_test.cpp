// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/hex_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using common::HexText;
using common::THexCase;

struct HexCase {
  std::vector<std::uint8_t> Bytes;
  THexCase Letters;
  const char *Text;
};

// A read request of 61 registers from 1 at unit 1, its CRC worked out by hand (0xDBD5, low byte
// first), and the edges: no bytes, one byte, every nibble value.
TEST(HexText, PairsSeparatedByOneSpaceInTheAskedCase) {
  const std::vector<std::uint8_t> request = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3d, 0xd5, 0xdb};
  const std::vector<std::uint8_t> nibbles = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  const std::vector<HexCase> cases = {
      {request, THexCase::hcLower, "01 03 00 01 00 3d d5 db"},
      {request, THexCase::hcUpper, "01 03 00 01 00 3D D5 DB"},
      {{}, THexCase::hcLower, ""},
      {{}, THexCase::hcUpper, ""},
      {{0x0a}, THexCase::hcUpper, "0A"},
      {nibbles, THexCase::hcLower, "01 23 45 67 89 ab cd ef"},
      {nibbles, THexCase::hcUpper, "01 23 45 67 89 AB CD EF"},
      {{0x00, 0xff}, THexCase::hcUpper, "00 FF"},
  };
  for (const HexCase &c : cases)
    EXPECT_EQ(HexText(c.Bytes, c.Letters), c.Text) << c.Text;
}

} // namespace
