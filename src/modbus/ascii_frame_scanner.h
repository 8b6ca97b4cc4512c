// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds one ASCII frame (':' ... CR LF) in the bytes of successive reads.

#include <cstddef>
#include <cstdint>

namespace modbus {

// The state carries over from one read to the next. Frame bytes are kept at the front of the
// receive buffer: a frame that starts within a read is moved there, a frame in progress grows by
// the frame bytes of each read, and while hunting nothing is kept, so the next read overwrites
// stray bytes.
class TAsciiFrameScanner {
public:
  enum TState : std::uint8_t { asHunting, asInFrame, asAfterCR, asComplete };

  TState State() const { return state_; }
  // Back to hunting with nothing held.
  void Reset() {
    state_ = asHunting;
    held_ = 0;
  }
  // Number of frame bytes at the front of the buffer (from the colon on).
  std::size_t Held() const { return held_; }

  // Scans the `count` bytes just read into `buffer` at offset Held(), compacting the frame to the
  // buffer's front. ':' starts the frame afresh in every state; CR then LF completes it, and the
  // rest of the read is dropped; anything else after CR drops the frame and hunts again.
  void Scan(std::uint8_t *buffer, std::size_t count);

private:
  TState state_ = asHunting;
  std::size_t held_ = 0;
};

} // namespace modbus
