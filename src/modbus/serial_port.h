// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The POSIX termios layer under the connection: one open serial device and the line operations
// the transaction thread needs. Knows nothing of Modbus; never raises.

#include <linux/serial.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "modbus/line_settings.h"
#include "modbus/link_device.h"

namespace modbus {

// `ms` as poll's time-out: at most INT_MAX, so that a long wait stays finite.
int ClampedPollMs(std::uint64_t ms);

class TSerialDevice : public TLinkDevice {
public:
  TSerialDevice() = default;
  ~TSerialDevice() override;
  TSerialDevice(const TSerialDevice &) = delete;
  TSerialDevice &operator=(const TSerialDevice &) = delete;

  // Opens `path` for reading and writing, without making it the controlling terminal, for this
  // open only (a second open, here or in another program, is refused). Returns 0, or the errno
  // of the failure (ENOTTY for a file that is not a terminal, EBUSY for a port in use); on
  // failure the device stays closed.
  int Open(const std::string &path);
  // Closes the device (nothing when closed); the exclusive hold is released first.
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }

  // Applies `settings` to the open device. Returns false when the device refuses any of them
  // (a rate of 0 included). Modem lines and RS-485 mode that the device does not have are no
  // refusal. Safe to call from the main thread while another thread does line operations.
  bool Apply(const TLineSettings &settings) override;

  // Returns whether framing, parity, overrun or break errors were counted since the last call,
  // and starts counting afresh. A device that does not count them (a pseudo-terminal) has none.
  bool TakeLineErrors() override;
  // Returns the number of bytes waiting in the input queue (0 when it cannot be read).
  std::size_t BytesWaiting() const;

  // Waits up to `timeoutMs` (InfiniteTimeout: without limit) for a received byte, or until
  // `stopFd` (may be -1) becomes readable. A line that has hung up waits out the time-out like a
  // silent one, so that no caller spins on it.
  TWaitResult WaitForChar(std::uint32_t timeoutMs, int stopFd) override;
  // Reads every byte waiting into `area`. Returns false when a line error was counted, when more
  // bytes wait than `space`, or when fewer could be read than were waiting; `count` gets what was
  // read.
  bool ReadAvailable(std::uint8_t *area, std::size_t space, std::size_t &count) override;
  // Writes `count` bytes within `timeoutMs`. Returns true only when all were written and no line
  // error was counted; an incomplete write is aborted and its queued output discarded. Handles the
  // handshakes termios has none for: fcDtrDsr waits for DSR, fcRtsToggle raises RTS around the
  // write when the driver has no RS-485 mode.
  bool WriteData(const std::uint8_t *bytes, std::size_t count, std::uint32_t timeoutMs) override;
  // Discards queued input and/or output.
  void Purge(bool input, bool output) override;

  // The errno with which the open device showed that it is gone (EIO, ENODEV or ENXIO from a
  // read or write; EIO for a hang-up, as when a USB adapter is pulled or the far end of a
  // pseudo-terminal closes), 0 while it works. Stays set until the device is closed. Any thread.
  int LostError() const override { return lostError_; }

private:
  // Remembers the first sign that the device is gone; `error` other than those is ignored.
  void NoteLost(int error);

  bool ApplyTermios(const TLineSettings &settings);
  void ApplyModemLines(const TLineSettings &settings);
  // Hands RTS back from the driver's RS-485 mode, when this device turned it on.
  void DisableRs485();
  void SetModemLine(int line, bool on);
  bool WaitForDsr(std::uint32_t timeoutMs);

  int fd_ = -1;
  bool pseudoTerminal_ = false;
  // Read by the transaction thread, written by Apply in the main thread.
  std::atomic<TFlowControl> flowControl_{fcNone};
  std::atomic<bool> driverTogglesRts_{false};
  std::atomic<bool> rs485Enabled_{false};
  // The driver's RS-485 settings as found at open (main thread only).
  serial_rs485 rs485AtOpen_{};
  bool rs485Readable_ = false;
  std::atomic<int> lostError_{0};
  // Line error counts at the last TakeLineErrors (transaction thread only once open).
  std::uint64_t lastErrorCount_ = 0;
  // False once the driver said it keeps no counts (a pseudo-terminal): not asked again for
  // every byte of every frame (same threads as lastErrorCount_).
  bool lineCounters_ = true;
};

} // namespace modbus
