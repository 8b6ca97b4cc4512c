// SPDX-License-Identifier: GPL-3.0-or-later
// TModbusBuffer: checked reads/writes against Capacity, position moves against Size.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modbus/modbus_buffer.h"
#include "modbus/modbus_error.h"

namespace modbus {
namespace {

// Runs `op` and returns the EModbusError text it raised ("" when it raised nothing).
std::string ErrorOf(const std::function<void()> &op) {
  // Only EModbusError is turned into text. Any other exception type passes through to GoogleTest
  // and fails the calling test.
  try {
    op();
  } catch (const EModbusError &e) {
    return e.what();
  }
  return "";
}

// The tests compare the whole message, so a change of wording in the library has to be repeated
// here.
constexpr const char *NoSpace =
    "There is not enough space in the buffer to perform the requested action";

TEST(ModbusBuffer, NewBufferIsEmptyAndZeroed) {
  TModbusBuffer b(8);
  EXPECT_EQ(b.Capacity(), 8);
  EXPECT_EQ(b.Size(), 0);
  EXPECT_EQ(b.Position(), 0);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(b.Memory()[i], 0) << i;
}

TEST(ModbusBuffer, WordsAreBigEndianExceptTheLittleEndianPair) {
  TModbusBuffer b(8);
  // One byte and two words make 1 + 2 + 2 = 5 bytes, and both Size and Position follow the writes.
  b.WriteByte(0x01);
  b.WriteWord(0x1234);
  b.WriteWordLE(0xABCD);
  ASSERT_EQ(b.Size(), 5);
  EXPECT_EQ(b.Position(), 5);
  const std::uint8_t expected[] = {0x01, 0x12, 0x34, 0xCD, 0xAB};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(b.Memory()[i], expected[i]) << i;

  // Offset 1 is where 0x1234 begins. Since a read leaves Position alone, the test must set it
  // again before it reads the next field.
  b.SetPosition(1);
  EXPECT_EQ(b.ReadWord(), 0x1234);
  EXPECT_EQ(b.Position(), 1) << "reads never move the position";
  b.SetPosition(3);
  EXPECT_EQ(b.ReadWordLE(), 0xABCD);
  // Position is still 3 after ReadWordLE, so this reads the low byte of the same word.
  EXPECT_EQ(b.ReadByte(), 0xCD);
}

// Four bytes are written, then one is overwritten at offset 1. The write ends at 2, below Size 4,
// so Size stays while Position advances.
TEST(ModbusBuffer, WritingInsideKeepsSize) {
  TModbusBuffer b(8);
  b.WriteWord(0x0102);
  b.WriteWord(0x0304);
  b.SetPosition(1);
  b.WriteByte(0xFF);
  EXPECT_EQ(b.Size(), 4);
  EXPECT_EQ(b.Position(), 2);
}

// Reads and writes are checked against Capacity, not Size: a parser can read past the received
// bytes, and only its Seek afterwards fails.
TEST(ModbusBuffer, ReadsCheckCapacityAndSeeksCheckSize) {
  TModbusBuffer b(4);
  b.WriteByte(7);
  b.WriteByte(8);
  b.WriteByte(9); // Size 3, Position 3
  // Offset 3 was never written and still holds the zero of a new buffer.
  EXPECT_EQ(b.ReadByte(), 0) << "byte beyond Size but inside Capacity is readable";
  EXPECT_EQ(ErrorOf([&] { b.Seek(bsNextByte); }), "Buffer position is invalid (4)");
  EXPECT_EQ(b.Position(), 3);
  // A word at offset 3 needs offsets 3 and 4, but Capacity 4 ends at offset 3.
  EXPECT_EQ(ErrorOf([&] { (void)b.ReadWord(); }), NoSpace)
      << "ReadWord at Capacity - 1, Size smaller";
  EXPECT_EQ(ErrorOf([&] { (void)b.ReadWordLE(); }), NoSpace);
  EXPECT_EQ(ErrorOf([&] { b.WriteWord(1); }), NoSpace);
  EXPECT_EQ(ErrorOf([&] { b.WriteWordLE(1); }), NoSpace);
  EXPECT_EQ(b.Size(), 3) << "a failed write changes nothing";
  EXPECT_EQ(b.Position(), 3);
  // This fills the last byte, so Position equals Capacity. From then on a single byte is refused,
  // while a request for 0 bytes still passes.
  b.WriteByte(10);
  EXPECT_EQ(ErrorOf([&] { b.WriteByte(11); }), NoSpace);
  EXPECT_EQ(ErrorOf([&] { (void)b.ReadByte(); }), NoSpace);
  EXPECT_EQ(ErrorOf([&] { b.CheckSpace(1); }), NoSpace);
  EXPECT_EQ(ErrorOf([&] { b.CheckSpace(0); }), "");
}

// An empty `error` marks a position that must be accepted.
struct PositionCase {
  std::int32_t position;
  const char *error;
};

class BufferPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(BufferPosition, AllowedFromZeroToSize) {
  TModbusBuffer b(10);
  b.SetSize(4);
  // Starting at 2 makes a refused move visible, because Position must still be 2 afterwards.
  b.SetPosition(2);
  EXPECT_EQ(ErrorOf([&] { b.SetPosition(GetParam().position); }), GetParam().error);
  // The first character of `error` is the terminator for "", which selects the new position. With
  // a message it is nonzero, which selects the old position 2.
  EXPECT_EQ(b.Position(), *GetParam().error ? 2 : GetParam().position);
}

// With Size 4, position 4 is allowed and 5 is not. Position 10 equals Capacity and is still
// refused, which shows that Size is the limit.
INSTANTIATE_TEST_SUITE_P(, BufferPosition,
                         testing::Values(PositionCase{0, ""}, PositionCase{2, ""},
                                         PositionCase{4, ""},
                                         PositionCase{5, "Buffer position is invalid (5)"},
                                         PositionCase{-1, "Buffer position is invalid (-1)"},
                                         PositionCase{10, "Buffer position is invalid (10)"}));

TEST(ModbusBuffer, SizeRulesAndPullBack) {
  TModbusBuffer b(10);
  b.SetSize(10);
  b.SetPosition(8);
  // Both refused sizes, one above Capacity and one negative, must leave Size 10 and Position 8 as
  // they were.
  EXPECT_EQ(ErrorOf([&] { b.SetSize(11); }), "Buffer size is invalid (11)");
  EXPECT_EQ(ErrorOf([&] { b.SetSize(-3); }), "Buffer size is invalid (-3)");
  EXPECT_EQ(b.Size(), 10);
  EXPECT_EQ(b.Position(), 8);
  b.SetSize(5);
  EXPECT_EQ(b.Position(), 5) << "Size below Position pulls Position back";
  b.SetSize(7);
  EXPECT_EQ(b.Position(), 5) << "growing leaves Position";
  b.SetSize(0);
  EXPECT_EQ(b.Position(), 0);
}

struct SeekCase {
  TBufferSeek step;
  std::int32_t from;
  std::int32_t to; // -1: fails
  const char *error;
};

class BufferSeek : public testing::TestWithParam<SeekCase> {};

TEST_P(BufferSeek, MovesOrFailsThroughTheCheckedSetter) {
  const SeekCase &c = GetParam();
  TModbusBuffer b(10);
  b.SetSize(6);
  b.SetPosition(c.from);
  EXPECT_EQ(ErrorOf([&] { b.Seek(c.step); }), c.error);
  // A failed seek must stay at `from`, not stop at the nearest end.
  EXPECT_EQ(b.Position(), c.to < 0 ? c.from : c.to);
}

// Size is 6, so a word step from 5 would land on 7 and fails as a whole. It is not shortened to
// reach 6.
INSTANTIATE_TEST_SUITE_P(
    , BufferSeek,
    testing::Values(SeekCase{bsBegin, 4, 0, ""}, SeekCase{bsEnd, 1, 6, ""},
                    SeekCase{bsNextByte, 5, 6, ""},
                    SeekCase{bsNextByte, 6, -1, "Buffer position is invalid (7)"},
                    SeekCase{bsBackByte, 0, -1, "Buffer position is invalid (-1)"},
                    SeekCase{bsNextWord, 4, 6, ""},
                    SeekCase{bsNextWord, 5, -1, "Buffer position is invalid (7)"},
                    SeekCase{bsBackWord, 2, 0, ""},
                    SeekCase{bsBackWord, 1, -1, "Buffer position is invalid (-1)"}));

// With Position 3 of 5, the unread bytes are 4 and 5. They move to offsets 0 and 1, and Position
// ends behind them at 2, so the next write appends.
TEST(ModbusBuffer, CompactMovesTheUnreadBytesToTheFront) {
  TModbusBuffer b(8);
  for (std::uint8_t v : {1, 2, 3, 4, 5})
    b.WriteByte(v);
  b.SetPosition(3);
  b.Compact();
  EXPECT_EQ(b.Size(), 2);
  EXPECT_EQ(b.Position(), 2);
  EXPECT_EQ(b.Memory()[0], 4);
  EXPECT_EQ(b.Memory()[1], 5);
}

// At 0 everything is unread and at 5 nothing is. Neither case moves data, and in the second the
// buffer keeps its 5 bytes and is not emptied.
TEST(ModbusBuffer, CompactWithNothingToMoveChangesNothing) {
  for (std::int32_t position : {0, 5}) {
    TModbusBuffer b(8);
    for (std::uint8_t v : {1, 2, 3, 4, 5})
      b.WriteByte(v);
    b.SetPosition(position);
    b.Compact();
    EXPECT_EQ(b.Size(), 5) << position;
    EXPECT_EQ(b.Position(), position);
    EXPECT_EQ(b.Memory()[0], 1);
  }
}

// Writing 9 through the copy must not reach the original's memory, whose first byte stays 1. Size
// and Capacity are carried over.
TEST(ModbusBuffer, CopyIsDeep) {
  TModbusBuffer a(4);
  a.WriteWord(0x0102);
  TModbusBuffer b(a);
  b.SetPosition(0);
  b.WriteByte(9);
  EXPECT_EQ(a.Memory()[0], 1);
  EXPECT_EQ(b.Size(), 2);
  EXPECT_EQ(b.Capacity(), 4);
}

} // namespace
} // namespace modbus
