// SPDX-License-Identifier: GPL-3.0-or-later
// CRC-16 and LRC against published vectors and hand arithmetic.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modbus/checksum.h"

namespace modbus {
namespace {

struct CRCCase {
  std::vector<std::uint8_t> bytes;
  std::uint16_t crc; // value; on the wire low byte first
};

class CRC16Vectors : public testing::TestWithParam<CRCCase> {};

TEST_P(CRC16Vectors, MatchesPublishedValue) {
  EXPECT_EQ(CRC16(GetParam().bytes), GetParam().crc);
}

// "123456789" is the catalogue check value of CRC-16/MODBUS; the frames are the examples of the
// serial line guide and of vendor manuals (01 03 00 00 00 0A C5 CD, 11 03 00 6B 00 03 76 87,
// the exception reply 01 83 02 C0 F1).
INSTANTIATE_TEST_SUITE_P(, CRC16Vectors,
                         testing::Values(CRCCase{{'1', '2', '3', '4', '5', '6', '7', '8', '9'},
                                                 0x4B37},
                                         CRCCase{{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D}, 0xDBD5},
                                         CRCCase{{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, 0xCDC5},
                                         CRCCase{{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x8776},
                                         CRCCase{{0x01, 0x83, 0x02}, 0xF1C0}, CRCCase{{}, 0xFFFF}));

struct LRCCase {
  std::vector<std::uint8_t> bytes;
  std::uint8_t lrc;
};

class LRCVectors : public testing::TestWithParam<LRCCase> {};

TEST_P(LRCVectors, IsTheNegatedByteSum) {
  EXPECT_EQ(LRC(GetParam().bytes), GetParam().lrc);
}

// 01 + 03 + 00 + 01 + 00 + 3D = 42 hex; 100 - 42 = BE hex.
// 11 + 03 + 00 + 6B + 00 + 03 = 82 hex; 100 - 82 = 7E hex (":1103006B00037E" in the guide).
// FF + FF = 1FE, carry dropped = FE; 100 - FE = 02.
INSTANTIATE_TEST_SUITE_P(, LRCVectors,
                         testing::Values(LRCCase{{0x01, 0x03, 0x00, 0x01, 0x00, 0x3D}, 0xBE},
                                         LRCCase{{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03}, 0x7E},
                                         LRCCase{{0xFF, 0xFF}, 0x02}, LRCCase{{0x80, 0x80}, 0x00},
                                         LRCCase{{}, 0x00}));

TEST(Checksums, BufferFormsCoverOnlyTheBytesBeforePosition) {
  TModbusBuffer b(16);
  for (char c : std::string("123456789"))
    b.WriteByte(static_cast<std::uint8_t>(c));
  b.WriteByte(0x55); // beyond the position below: must not count
  b.SetPosition(9);
  EXPECT_EQ(ComputeCRC16(b), 0x4B37);
  b.SetPosition(6);
  // '1'..'6' = 31+32+33+34+35+36 = 135 hex, byte 35; 100 - 35 = CB.
  EXPECT_EQ(ComputeLRC(b), 0xCB);
}

} // namespace
} // namespace modbus
