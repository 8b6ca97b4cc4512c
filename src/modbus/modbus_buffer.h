// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-capacity byte buffer in which every binary frame is built and parsed.

#include <cstdint>
#include <memory>
#include <span>

namespace modbus {

// Steps for TModbusBuffer::Seek.
enum TBufferSeek : std::uint8_t { bsBegin, bsEnd, bsBackByte, bsNextByte, bsBackWord, bsNextWord };

// Invariant: 0 <= Position <= Size <= Capacity.
//
// Reads and writes are checked against Capacity, position moves against Size. The reply parsers
// rely on that asymmetry: a read past the received bytes still succeeds (it sees zeros or stale
// bytes), and the Seek that follows it is what fails. Every failure raises EModbusError and
// leaves Size and Position as they were.
class TModbusBuffer {
public:
  // Allocates `capacity` zeroed bytes (a negative capacity is treated as 0); Size = Position = 0.
  explicit TModbusBuffer(std::int32_t capacity);
  // Copies are deep; moving copies too, so a buffer never exists without its memory.
  TModbusBuffer(const TModbusBuffer &other);
  TModbusBuffer &operator=(const TModbusBuffer &other);
  ~TModbusBuffer() = default;

  std::int32_t Capacity() const { return capacity_; }
  std::uint8_t *Memory() { return memory_.get(); }
  const std::uint8_t *Memory() const { return memory_.get(); }
  // The valid bytes, 0 .. Size - 1.
  std::span<const std::uint8_t> Bytes() const {
    return {memory_.get(), static_cast<std::size_t>(size_)};
  }

  std::int32_t Size() const { return size_; }
  // Nothing when unchanged; raises "Buffer size is invalid (%d)" outside 0..Capacity; pulls
  // Position back to the new Size.
  void SetSize(std::int32_t size);

  std::int32_t Position() const { return position_; }
  // Nothing when unchanged; raises "Buffer position is invalid (%d)" outside 0..Size.
  void SetPosition(std::int32_t position);

  // Raises "There is not enough space..." unless Capacity - Position >= n.
  void CheckSpace(std::int32_t n) const;

  // Reads at Position without moving it; each raises as CheckSpace.
  std::uint8_t ReadByte() const;
  std::uint16_t ReadWord() const;   // big-endian
  std::uint16_t ReadWordLE() const; // little-endian, for the CRC only

  // Write at Position, advance it and grow Size to Position when needed; each raises as CheckSpace.
  void WriteByte(std::uint8_t b);
  void WriteWord(std::uint16_t w);   // big-endian
  void WriteWordLE(std::uint16_t w); // little-endian, for the CRC only

  // bsBegin/bsEnd move unchecked; the relative steps go through SetPosition and raise as it does.
  void Seek(TBufferSeek step);

  // Moves the unread bytes (Position..Size) to the front; Size and Position become their count.
  // Changes nothing when Position is 0 or nothing is left to read.
  void Compact();

private:
  std::int32_t capacity_;
  std::unique_ptr<std::uint8_t[]> memory_;
  std::int32_t size_ = 0;
  std::int32_t position_ = 0;
};

} // namespace modbus
