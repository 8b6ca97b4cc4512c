// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ASCII: the binary frame closed by its LRC, written as uppercase hex digits between ':' and
// CR LF. A received frame ends at its CR LF, whatever the owner asks of RTU replies: its length
// on the wire says nothing an RTU header would, and stray bytes or a colon that starts the
// frame afresh are the scanner's to pass over.

#include "modbus/ascii_frame_scanner.h"
#include "modbus/wire_format.h"

namespace modbus {

class TAsciiFormat : public TWireFormat {
public:
  void AppendChecksum(TModbusBuffer &frame) const override;
  bool VerifyChecksum(TModbusBuffer &frame) const override;
  std::int32_t Encode(const TModbusBuffer &frame, std::uint8_t *out,
                      std::int32_t outSize) const override;
  void Decode(const std::uint8_t *wire, std::int32_t length, TModbusBuffer &frame) const override;
  bool DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                      TModbusBuffer &frame) const override;
  TWireFrameView View(std::span<const std::uint8_t> wire) const override;
  std::optional<std::uint8_t> Address(std::span<const std::uint8_t> wire) const override;
  void BeginFrame(std::size_t requestLength, bool endsByLength) override;
  TFrameScan Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) override;
  // Only CR LF ends an ASCII frame: without it nothing came.
  TReceived Unfinished(std::int32_t held, bool readFailed) const override;

private:
  TAsciiFrameScanner scanner_;
};

} // namespace modbus
