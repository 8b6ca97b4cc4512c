// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/rtu_framer.h"

#include "sim/crc16.h"

namespace sim {

int RtuFramer::ExpectedLength(const std::vector<uint8_t> &s) {
  if (s.size() < 2)
    return 0;
  switch (s[1]) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 8:
    return 8; // address, function, two words, CRC
  case 7:
  case 11:
  case 12:
  case 17:
    return 4;
  case 15:
  case 16: // address, function, start, count, byte count, data, CRC
    return s.size() < 7 ? 0 : 9 + s[6];
  case 22:
    return 10;
  case 23:
    return s.size() < 11 ? 0 : 13 + s[10];
  case 24:
    return 6;
  default:
    return -1;
  }
}

RtuFramer::Frame RtuFramer::Make(std::vector<uint8_t> bytes) {
  Frame f;
  if (bytes.size() >= 4) {
    uint16_t crc = Crc16(bytes.data(), bytes.size() - 2);
    f.crcOk = bytes[bytes.size() - 2] == (crc & 0xFF) && bytes[bytes.size() - 1] == (crc >> 8);
  }
  f.bytes = std::move(bytes);
  return f;
}

void RtuFramer::Append(const uint8_t *data, size_t size) {
  if (skipping_)
    return;
  buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<RtuFramer::Frame> RtuFramer::Take() {
  int need = ExpectedLength(buffer_);
  if (need <= 0 || buffer_.size() < static_cast<size_t>(need))
    return std::nullopt;
  std::vector<uint8_t> bytes(buffer_.begin(), buffer_.begin() + need);
  Frame f = Make(std::move(bytes));
  if (!f.crcOk) {
    // A corrupted request may carry a wrong length: do not cut the next one out of its tail;
    // everything up to the next silence belongs to the bad frame.
    f.bytes = buffer_;
    buffer_.clear();
    skipping_ = true;
    return f;
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + need);
  return f;
}

std::optional<RtuFramer::Frame> RtuFramer::TakeAtSilence() {
  skipping_ = false;
  if (buffer_.empty())
    return std::nullopt;
  Frame f = Make(std::move(buffer_));
  buffer_.clear();
  return f;
}

} // namespace sim
