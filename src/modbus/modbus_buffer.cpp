// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modbus_buffer.h"

#include <algorithm>
#include <cstring>

#include "modbus/modbus_error.h"

namespace modbus {

// Implements a fixed block of bytes with a Size and a Position that frames are written to and
// parsed from. Writes advance Position and extend Size; reads leave Position alone, so a parser
// follows each read with Seek. The checks come before any change, which keeps a failed call free
// of side effects.
TModbusBuffer::TModbusBuffer(std::int32_t capacity)
    : capacity_(std::max<std::int32_t>(capacity, 0)),
      memory_(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity_))) {}

TModbusBuffer::TModbusBuffer(const TModbusBuffer &other)
    : capacity_(other.capacity_),
      memory_(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity_))),
      size_(other.size_), position_(other.position_) {
  // Copies the whole capacity, not just Size bytes, because reads may reach bytes beyond Size and
  // the copy must give the same answers.
  std::memcpy(memory_.get(), other.memory_.get(), static_cast<std::size_t>(capacity_));
}

TModbusBuffer &TModbusBuffer::operator=(const TModbusBuffer &other) {
  if (this != &other) {
    // The new block is allocated before any member changes, so a failed allocation leaves this
    // buffer intact.
    auto copy = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(other.capacity_));
    std::memcpy(copy.get(), other.memory_.get(), static_cast<std::size_t>(other.capacity_));
    memory_ = std::move(copy);
    capacity_ = other.capacity_;
    size_ = other.size_;
    position_ = other.position_;
  }
  return *this;
}

void TModbusBuffer::SetSize(std::int32_t size) {
  if (size == size_)
    return;
  if (size < 0 || size > capacity_)
    throw EModbusError::Format(SBufferSizeInvalid, size);
  size_ = size;
  // Shrinking below Position would break Position <= Size; with Position 8, a new size of 5 moves
  // it to 5.
  position_ = std::min(position_, size_);
}

void TModbusBuffer::SetPosition(std::int32_t position) {
  if (position == position_)
    return;
  if (position < 0 || position > size_)
    throw EModbusError::Format(SBufferPositionInvalid, position);
  position_ = position;
}

void TModbusBuffer::CheckSpace(std::int32_t n) const {
  // Widened so that a huge n cannot overflow the subtraction's comparison.
  if (static_cast<std::int64_t>(capacity_) - position_ < n)
    throw EModbusError(SNotEnoughSpace);
}

std::uint8_t TModbusBuffer::ReadByte() const {
  CheckSpace(1);
  return memory_[position_];
}

std::uint16_t TModbusBuffer::ReadWord() const {
  CheckSpace(2);
  return static_cast<std::uint16_t>(memory_[position_] << 8 | memory_[position_ + 1]);
}

std::uint16_t TModbusBuffer::ReadWordLE() const {
  CheckSpace(2);
  return static_cast<std::uint16_t>(memory_[position_] | memory_[position_ + 1] << 8);
}

void TModbusBuffer::WriteByte(std::uint8_t b) {
  CheckSpace(1);
  memory_[position_++] = b;
  // Size grows only when the write passes the old end; overwriting a byte in the middle keeps the
  // bytes behind it valid.
  size_ = std::max(size_, position_);
}

void TModbusBuffer::WriteWord(std::uint16_t w) {
  CheckSpace(2);
  memory_[position_++] = static_cast<std::uint8_t>(w >> 8);
  memory_[position_++] = static_cast<std::uint8_t>(w & 0xFF);
  size_ = std::max(size_, position_);
}

void TModbusBuffer::WriteWordLE(std::uint16_t w) {
  CheckSpace(2);
  memory_[position_++] = static_cast<std::uint8_t>(w & 0xFF);
  memory_[position_++] = static_cast<std::uint8_t>(w >> 8);
  size_ = std::max(size_, position_);
}

void TModbusBuffer::Seek(TBufferSeek step) {
  switch (step) {
  case bsBegin:
    position_ = 0;
    break;
  case bsEnd:
    position_ = size_;
    break;
  // The relative steps can leave 0..Size, for instance bsBackByte at Position 0 asks for -1, which
  // SetPosition refuses.
  case bsBackByte:
    SetPosition(position_ - 1);
    break;
  case bsNextByte:
    SetPosition(position_ + 1);
    break;
  case bsBackWord:
    SetPosition(position_ - 2);
    break;
  case bsNextWord:
    SetPosition(position_ + 2);
    break;
  }
}

void TModbusBuffer::Compact() {
  const std::int32_t left = size_ - position_;
  if (position_ <= 0 || left <= 0)
    return;
  // The ranges may overlap, hence memmove. With Size 10 and Position 4, 6 bytes move to the front.
  std::memmove(memory_.get(), memory_.get() + position_, static_cast<std::size_t>(left));
  size_ = left;
  // Position goes to the end of the moved bytes, so the next write appends to them.
  position_ = left;
}

} // namespace modbus
