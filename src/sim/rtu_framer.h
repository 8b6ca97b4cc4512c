// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// Cuts RTU requests out of the received byte stream. The length of a request follows from its
// function code (and byte count), so a complete request is taken as soon as its last byte is in,
// without waiting for the 3.5-character silence; a function of unknown length ends at silence.
class RtuFramer {
public:
  // What a request holds once it is complete.
  struct Frame {
    std::vector<uint8_t> bytes; // address to CRC inclusive
    bool crcOk = false;
  };

  void Append(const uint8_t *data, size_t size);
  // The next complete request, if one is in; bytes after it stay for the next call.
  std::optional<Frame> Take();
  // The line fell silent: whatever is pending ends here (a short or unknown-length frame).
  std::optional<Frame> TakeAtSilence();
  // True while bytes wait for the rest of their frame or for the silence that ends a bad one.
  bool Pending() const { return !buffer_.empty() || skipping_; }

  // Total length of a request with this start, or 0 while the start is too short to tell, or -1
  // when the function's length is not known from its header.
  static int ExpectedLength(const std::vector<uint8_t> &start);

private:
  static Frame Make(std::vector<uint8_t> bytes);
  std::vector<uint8_t> buffer_;
  bool skipping_ = false; // after a bad CRC, until the line falls silent
};

} // namespace sim
