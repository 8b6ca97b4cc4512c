// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TCP socket to a Modbus TCP server or an RTU-over-TCP gateway, with the line operations of a
// serial device. Connects in the transaction thread, so a slow or silent host never holds up
// the GUI. Never raises.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "modbus/link_device.h"

namespace modbus {

class TSocketDevice : public TLinkDevice {
public:
  TSocketDevice() = default;
  ~TSocketDevice() override;
  TSocketDevice(const TSocketDevice &) = delete;
  TSocketDevice &operator=(const TSocketDevice &) = delete;

  // Looks `host` up and connects to `port` within `timeoutMs` (each address in turn), with TCP
  // keepalive and no send delay. `stopFd` (may be -1) readable ends the attempt. Returns 0, or
  // the errno of the failure (ECANCELED when stopped, ETIMEDOUT, EHOSTUNREACH for a name that
  // does not resolve), with `problem` saying it for the operator. A failure is also the device's
  // loss (LostError, LostReason).
  int Connect(const std::string &host, std::uint16_t port, std::uint32_t timeoutMs, int stopFd,
              std::string &problem);

  void Close() override;
  bool IsOpen() const override { return fd_.load() >= 0; }
  // Baud rate, parity, flow control and modem lines mean nothing on a socket: kept, ignored.
  bool Apply(const TLineSettings &) override { return true; }
  bool TakeLineErrors() override { return false; }
  // A peer that has closed makes the wait end at once, so that the read finds it.
  TWaitResult WaitForChar(std::uint32_t timeoutMs, int stopFd) override;
  // Reads up to `space` bytes. A peer that closed or reset closes the socket (see LostError) and
  // returns false.
  bool ReadAvailable(std::uint8_t *area, std::size_t space, std::size_t &count) override;
  // A peer gone (EPIPE, ECONNRESET) closes the socket, as ReadAvailable does.
  bool WriteData(const std::uint8_t *bytes, std::size_t count, std::uint32_t timeoutMs) override;
  // Input: reads and drops what has arrived. Output: nothing is held back to drop.
  void Purge(bool input, bool output) override;

  int LostError() const override { return lossError_.load(); }
  // "HOST:PORT: what happened" for the loss, empty while none.
  std::string LostReason() const;

private:
  void Lost(int error, const std::string &what);

  // Written by the transaction thread, read by IsOpen in the main thread.
  std::atomic<int> fd_{-1};
  std::string peer_;            // "HOST:PORT", for the texts
  mutable std::mutex lossLock_; // guards lossText_
  std::atomic<int> lossError_{0};
  std::string lossText_;
};

} // namespace modbus
