// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/ascii_frame_scanner.h"

namespace modbus {

void TAsciiFrameScanner::Scan(std::uint8_t *buffer, std::size_t count) {
  // The bytes were read at `held_`; frame bytes are written back at or before where they were
  // read, so the compaction is done in place while scanning forward.
  const std::size_t start = held_;
  for (std::size_t i = start; i < start + count; ++i) {
    const std::uint8_t b = buffer[i];
    if (b == ':') {
      state_ = asInFrame;
      held_ = 0;
      buffer[held_++] = b;
      continue;
    }
    switch (state_) {
    case asInFrame:
      buffer[held_++] = b;
      if (b == '\r')
        state_ = asAfterCR;
      break;
    case asAfterCR:
      if (b == '\n') {
        buffer[held_++] = b;
        state_ = asComplete;
        return;
      }
      state_ = asHunting;
      held_ = 0;
      break;
    case asHunting:
    case asComplete:
      break;
    }
  }
}

} // namespace modbus
