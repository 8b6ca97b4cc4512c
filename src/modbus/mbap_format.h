// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Modbus TCP: inside the link the frame stays in its RTU form (CRC included, so the checks are
// the same); on the socket it goes under an MBAP header without the CRC, every attempt with a
// new transaction id. A reply ends when the length its header tells is in; a header no Modbus
// TCP frame has breaks the stream; a reply with another transaction id answers an earlier
// attempt and is passed over.

#include <cstdint>

#include "modbus/rtu_format.h"

namespace modbus {

class TMbapFormat : public TWireFormat {
public:
  void AppendChecksum(TModbusBuffer &frame) const override { AppendCrc(frame); }
  bool VerifyChecksum(TModbusBuffer &frame) const override { return VerifyCrc(frame); }
  void BeginRequest() override { ++transactionId_; }
  std::int32_t Encode(const TModbusBuffer &frame, std::uint8_t *out,
                      std::int32_t outSize) const override;
  void Decode(const std::uint8_t *wire, std::int32_t length, TModbusBuffer &frame) const override;
  bool DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                      TModbusBuffer &frame) const override;
  bool AnswersEarlierRequest(const std::uint8_t *wire, std::int32_t length) const override;
  TWireFrameView View(std::span<const std::uint8_t> wire) const override;
  std::optional<std::uint8_t> Address(std::span<const std::uint8_t> wire) const override;
  void BeginFrame(std::size_t, bool) override {}
  TFrameScan Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) override;
  // A frame cut short is reported as it came, but is no frame.
  TReceived Unfinished(std::int32_t held, bool) const override { return {held, false}; }
  bool Stream() const override { return true; }

private:
  std::uint16_t transactionId_ = 0; // of the last request encoded
};

} // namespace modbus
