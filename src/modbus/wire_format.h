// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One object per wire format (RTU, ASCII, Modbus TCP, RTU over TCP): how the link's binary frame
// (address, PDU, checksum) is checked, how it goes on the wire and comes back, and where a
// received frame ends. The transaction thread drives one of them and never asks which it is.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "modbus/modbus_buffer.h"
#include "modbus/modbus_types.h"
#include "modbus/wire_frame.h"

namespace modbus {

// What the bytes received so far make of a frame.
struct TFrameScan {
  enum TState : std::uint8_t {
    fsMore,     // not ended yet
    fsComplete, // a whole frame of `Length` bytes is at the front
    fsBroken,   // nothing after these bytes can be trusted to start a frame
  };
  TState State = fsMore;
  // How many bytes stay at the front of the buffer (a format may drop stray ones).
  std::int32_t Held = 0;
  std::int32_t Length = 0;
  // The next wait may take all the time left (the frame has not begun, or a stream holds the
  // rest back); otherwise the silence ends the frame.
  bool WaitForRest = false;
};

// The outcome of one reception.
struct TReceived {
  std::int32_t Count = 0; // bytes received, as the frame observers get them
  bool Frame = false;     // whether they are to be decoded as a frame of the format
};

class TWireFormat {
public:
  virtual ~TWireFormat() = default;

  // --- the binary frame inside the link -------------------------------------------------------
  // Appends the checksum over every byte before Position. Raises as the buffer writes.
  virtual void AppendChecksum(TModbusBuffer &frame) const = 0;
  // Returns whether the trailing checksum matches; moves Position. Raises "Buffer position is
  // invalid (%d)" for a frame shorter than its checksum.
  virtual bool VerifyChecksum(TModbusBuffer &frame) const = 0;

  // --- the wire -------------------------------------------------------------------------------
  // Called before each attempt's Encode (Modbus TCP: a new transaction id, so that a late reply
  // to an earlier attempt is known).
  virtual void BeginRequest() {}
  // Writes the wire form of `frame` into `out` and returns its length (0 for an empty frame).
  // Raises "Failed to encode frame", writing nothing, when it does not fit `outSize`.
  virtual std::int32_t Encode(const TModbusBuffer &frame, std::uint8_t *out,
                              std::int32_t outSize) const = 0;
  // Replaces `frame` by the binary form of `length` wire bytes (Position 0). Raises "Failed to
  // decode frame" (frame left empty) when it exceeds Capacity; ASCII raises EAssertionFailed for
  // malformed text.
  virtual void Decode(const std::uint8_t *wire, std::int32_t length,
                      TModbusBuffer &frame) const = 0;
  // Decode for bytes that came off the line (outside input): returns false, `frame` left empty,
  // instead of raising when they are no frame of the format. No bytes: an empty frame, true.
  virtual bool DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                              TModbusBuffer &frame) const = 0;
  // Whether the received frame answers an earlier request (to be passed over).
  virtual bool AnswersEarlierRequest(const std::uint8_t * /*wire*/, std::int32_t /*length*/) const {
    return false;
  }

  // --- what a monitor reads of a reported frame ----------------------------------------------
  // The frame in its RTU form and whether the format's own check holds (see wire_frame.h).
  // Lenient where the link is strict (lowercase hex digits are read), since it only shows.
  virtual TWireFrameView View(std::span<const std::uint8_t> wire) const = 0;
  // Only the address (the unit id on Modbus TCP), without the checks; nullopt when the bytes
  // are too few to hold one.
  virtual std::optional<std::uint8_t> Address(std::span<const std::uint8_t> wire) const = 0;

  // --- end of frame ---------------------------------------------------------------------------
  // Starts a reception. `requestLength` is the request's binary length (0 in server mode);
  // `endsByLength`: the owner asks for replies ended as soon as their length is in (only a
  // format that ends by silence looks at it).
  virtual void BeginFrame(std::size_t requestLength, bool endsByLength) = 0;
  // Judges the buffer after `added` bytes were read in at offset `held` (the previous scan's
  // Held, 0 at first).
  virtual TFrameScan Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) = 0;
  // The reception ended with `held` bytes and no complete frame: the time ran out, the line fell
  // silent, or (`readFailed`) a read failed.
  virtual TReceived Unfinished(std::int32_t held, bool readFailed) const = 0;
  // A stream (TCP) may cut frames anywhere: the bytes after a complete frame are the next one's.
  virtual bool Stream() const { return false; }
  // The link keeps SilentTime between a reply and the next request (a gateway's serial side
  // frames by silence and cannot see when the reply was processed).
  virtual bool SpacesRequests() const { return false; }
};

} // namespace modbus

namespace modbus {

// The four formats.
enum class TWireFormatKind : std::uint8_t {
  wkRtu,        // serial RTU
  wkAscii,      // serial ASCII
  wkModbusTcp,  // MBAP over TCP
  wkRtuOverTcp, // RTU frames through a socket
};

// Returns a new format object of `kind`, with its own reception state (one per thread).
std::unique_ptr<TWireFormat> MakeWireFormat(TWireFormatKind kind);
// The serial format of `mode`, for the checks and conversions that keep no state (the
// connection's framing operations). Shared: only its const operations may be used.
const TWireFormat &SerialFormat(TTransmissionMode mode);

} // namespace modbus
