// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between binary frames and wire bytes, and the checks on a received frame.

#include <cstdint>

#include "modbus/frame_limits.h"
#include "modbus/modbus_buffer.h"
#include "modbus/modbus_types.h"
#include "modbus/transaction.h"
#include "modbus/wire_format.h"

namespace modbus {

class TBoundClient;

// The framing depends only on the transmission and connection modes; the connection derives from
// this class, so these are its operations, and they can be exercised without a port. The
// checksum and the wire form are the serial format's of the transmission mode (see
// wire_format.h); the checks on a frame's content are the same for every format.
class TModbusFraming {
public:
  TModbusFraming() = default;
  virtual ~TModbusFraming() = default;

  TTransmissionMode TransmissionMode() const { return transmissionMode_; }
  TConnectionMode ConnectionMode() const { return connectionMode_; }
  const TFrameLimits &Limits() const { return FrameLimits(transmissionMode_); }
  const TWireFormat &Format() const { return SerialFormat(transmissionMode_); }

  // Writes the client's ServerAddress, or 0 (broadcast) when `client` is null. Raises as WriteByte.
  void WriteAddress(const TBoundClient *client, TModbusBuffer &buffer) const;
  // Appends the mode's checksum over every byte before Position. Raises as the buffer writes.
  void AppendChecksum(TModbusBuffer &buffer) const;

  // Writes the wire form of `buffer` (its Size bytes) into `out` and returns its length (0 for an
  // empty buffer). Raises "Failed to encode frame", writing nothing, when it does not fit
  // `outSize`.
  std::int32_t EncodeFrame(const TModbusBuffer &buffer, std::uint8_t *out,
                           std::int32_t outSize) const;
  // Replaces `buffer` by the binary form of `length` wire bytes; Position is 0 afterwards.
  // Raises "Failed to decode frame" (buffer left empty) when the frame exceeds Capacity, and
  // EAssertionFailed for malformed ASCII text.
  void DecodeFrame(const std::uint8_t *wire, std::int32_t length, TModbusBuffer &buffer) const;
  // DecodeFrame for bytes that came off the line, which are outside input: returns false with
  // `buffer` left empty, instead of raising, when they are no frame of the mode (ASCII: too
  // short, an odd number of hex digits, colon, CR or LF missing; either mode: beyond
  // Capacity). The empty buffer is then no complete frame, so the attempt counts as no reply.
  bool DecodeReceivedFrame(const std::uint8_t *wire, std::int32_t length,
                           TModbusBuffer &buffer) const;

  // Returns whether the trailing checksum matches. Raises "Buffer position is invalid (%d)" when
  // the frame is shorter than its checksum. Moves Position.
  bool VerifyChecksum(TModbusBuffer &buffer) const;
  // Returns whether the frame is long enough for the connection mode and its checksum matches.
  bool IsCompleteFrame(TModbusBuffer &buffer) const;
  // Return the byte at offset 0 / 1 (Position is left there). Raise "Buffer position is invalid
  // (%d)" for a frame too short.
  std::uint8_t GetFrameAddress(TModbusBuffer &buffer) const;
  std::uint8_t GetFunctionCode(TModbusBuffer &buffer) const;
  // Returns whether the reply has the request's address and its function code (bit 7 cleared).
  // Raises as GetFunctionCode when either frame is shorter than two bytes.
  bool IsMatchingReply(TModbusBuffer &request, TModbusBuffer &reply) const;
  // Returns whether the reply is exactly MinReplySize long with a function byte above 128.
  bool IsExceptionReply(TModbusBuffer &reply) const;
  // Copies the exception code (offset 2) into info.ExceptionCode, and into info.ServerException
  // when it is 8 or less (else 0). Raises as the buffer reads for a frame too short.
  void GetExceptionCode(TModbusBuffer &reply, TTransactionInfo &info) const;
  // Returns whether the reply starts with every byte of the request (a line echo).
  bool IsEchoOf(const TModbusBuffer &request, const TModbusBuffer &reply) const;

protected:
  // Raw setters for the connection's checked property setters.
  void SetFramingModes(TTransmissionMode transmission, TConnectionMode connection) {
    transmissionMode_ = transmission;
    connectionMode_ = connection;
  }
  void SetFramingTransmissionMode(TTransmissionMode mode) { transmissionMode_ = mode; }
  void SetFramingConnectionMode(TConnectionMode mode) { connectionMode_ = mode; }

private:
  TTransmissionMode transmissionMode_ = tmRTU;
  TConnectionMode connectionMode_ = cmClient;
};

} // namespace modbus
