// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frame size limits of the two serial transmission modes.

#include <cstdint>

#include "modbus/modbus_types.h"

namespace modbus {

// An RTU frame is at most 256 bytes (address, 253-byte PDU, CRC). An ASCII frame carries the
// same PDU with a one-byte LRC, so its binary form is 255 bytes; on the wire every byte becomes
// two hex digits plus ':' CR LF, 2 * 255 + 3 = 513 characters.
struct TFrameLimits {
  std::int32_t MaxFrameSize;    // capacity of a binary frame buffer (request, reply)
  std::int32_t MaxWireSize;     // capacity of a wire buffer (bytes sent or received)
  std::int32_t MinRequestSize;  // shortest frame a server accepts
  std::int32_t MinReplySize;    // shortest frame a client accepts; also an exception reply's length
  std::int32_t SerialQueueSize; // driver input/output queue size asked for at open
};

inline constexpr TFrameLimits RTULimits{256, 256, 4, 5, 384};
inline constexpr TFrameLimits ASCIILimits{255, 513, 3, 4, 768};

// Returns the limits of `mode`.
constexpr const TFrameLimits &FrameLimits(TTransmissionMode mode) {
  return mode == tmASCII ? ASCIILimits : RTULimits;
}
constexpr std::int32_t MaxFrameSize(TTransmissionMode mode) {
  return FrameLimits(mode).MaxFrameSize;
}
constexpr std::int32_t MaxWireSize(TTransmissionMode mode) {
  return FrameLimits(mode).MaxWireSize;
}
constexpr std::int32_t MinRequestSize(TTransmissionMode mode) {
  return FrameLimits(mode).MinRequestSize;
}
constexpr std::int32_t MinReplySize(TTransmissionMode mode) {
  return FrameLimits(mode).MinReplySize;
}
constexpr std::int32_t SerialQueueSize(TTransmissionMode mode) {
  return FrameLimits(mode).SerialQueueSize;
}

} // namespace modbus
