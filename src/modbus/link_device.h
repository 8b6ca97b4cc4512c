// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the connection opens: a serial device or a socket to a network gateway. The transaction
// thread does its line operations through this narrow interface, whatever is underneath.

#include <cstddef>
#include <cstdint>

#include "modbus/line_settings.h"

namespace modbus {

// A time-out meaning "wait until something happens" (the server-mode wait).
inline constexpr std::uint32_t InfiniteTimeout = 0xFFFFFFFFu;

enum class TWaitResult : std::uint8_t {
  wrChar,    // at least one byte is waiting
  wrTimeout, // the time-out ran out (also on a line that has hung up)
  wrStopped, // the stop descriptor became readable
};

class TLinkDevice {
public:
  virtual ~TLinkDevice() = default;

  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Applies `settings`; returns false when the device refuses them. A socket ignores them.
  virtual bool Apply(const TLineSettings &settings) = 0;
  // Returns whether line errors were counted since the last call, and starts afresh.
  virtual bool TakeLineErrors() = 0;
  // Waits up to `timeoutMs` for a received byte, or until `stopFd` (may be -1) is readable.
  virtual TWaitResult WaitForChar(std::uint32_t timeoutMs, int stopFd) = 0;
  // Reads what is waiting into `area`; false on an error, `count` gets what was read.
  virtual bool ReadAvailable(std::uint8_t *area, std::size_t space, std::size_t &count) = 0;
  // Returns whether all `count` bytes were written within `timeoutMs`.
  virtual bool WriteData(const std::uint8_t *bytes, std::size_t count, std::uint32_t timeoutMs) = 0;
  // Discards queued input and/or output.
  virtual void Purge(bool input, bool output) = 0;
  // The errno with which the device showed that it is gone, 0 while it works; stays set until
  // the device is opened again. Any thread.
  virtual int LostError() const = 0;
};

} // namespace modbus
