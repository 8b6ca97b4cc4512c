// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RTU: the binary frame as it is, closed by its CRC-16 (low byte first). On a serial line a
// frame ends at SilentTime of silence, or, when the owner asks for it, as soon as the length its
// header tells is in with a good CRC. RTU over TCP carries the same frames through a socket,
// always ended by their length, since TCP may cut them anywhere.

#include "modbus/wire_format.h"

namespace modbus {

// The CRC-16 of the binary frame, shared by the formats that keep RTU frames inside the link.
void AppendCrc(TModbusBuffer &frame);
bool VerifyCrc(TModbusBuffer &frame);

class TRtuFormat : public TWireFormat {
public:
  void AppendChecksum(TModbusBuffer &frame) const override { AppendCrc(frame); }
  bool VerifyChecksum(TModbusBuffer &frame) const override { return VerifyCrc(frame); }
  std::int32_t Encode(const TModbusBuffer &frame, std::uint8_t *out,
                      std::int32_t outSize) const override;
  void Decode(const std::uint8_t *wire, std::int32_t length, TModbusBuffer &frame) const override;
  bool DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                      TModbusBuffer &frame) const override;
  TWireFrameView View(std::span<const std::uint8_t> wire) const override;
  std::optional<std::uint8_t> Address(std::span<const std::uint8_t> wire) const override;
  void BeginFrame(std::size_t requestLength, bool endsByLength) override;
  TFrameScan Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) override;
  // Silence ends an RTU frame: what came is the frame, for the CRC to judge.
  TReceived Unfinished(std::int32_t held, bool readFailed) const override;

private:
  std::size_t requestLength_ = 0;
  bool endsByLength_ = false;
};

class TRtuOverTcpFormat : public TRtuFormat {
public:
  void BeginFrame(std::size_t requestLength, bool endsByLength) override;
  bool Stream() const override { return true; }
  bool SpacesRequests() const override { return true; }
};

} // namespace modbus
