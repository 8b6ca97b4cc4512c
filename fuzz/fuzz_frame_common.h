// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared body of the frame fuzzers: a received wire frame goes through every check the
// transaction thread applies, against a fixed request for 61 registers. EModbusError and the
// ASCII assertion failure are expected outcomes; anything else is a finding.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modbus/framing.h"
#include "modbus/modbus_error.h"
#include "modbus/transaction.h"

namespace framefuzz {

using namespace modbus;

class Framing : public TModbusFraming {
public:
  Framing(TTransmissionMode t, TConnectionMode c) { SetFramingModes(t, c); }
};

inline void Classify(const Framing &f, TModbusTransaction &t) {
  if (!f.IsCompleteFrame(t.Reply))
    return;
  if (!f.IsMatchingReply(t.Request, t.Reply))
    return;
  if (f.IsExceptionReply(t.Reply))
    f.GetExceptionCode(t.Reply, t.Info);
}

// Decoding what we encoded must give the same binary frame back.
inline void CheckRoundTrip(const Framing &f, const TModbusBuffer &frame) {
  std::vector<std::uint8_t> wire(static_cast<std::size_t>(MaxWireSize(f.TransmissionMode())));
  const std::int32_t n = f.EncodeFrame(frame, wire.data(), static_cast<std::int32_t>(wire.size()));
  TModbusBuffer again(frame.Capacity());
  f.DecodeFrame(wire.data(), n, again);
  if (again.Size() != frame.Size() ||
      std::memcmp(again.Memory(), frame.Memory(), static_cast<std::size_t>(frame.Size())) != 0)
    std::abort();
}

inline void Run(TTransmissionMode mode, const std::uint8_t *data, std::size_t size) {
  if (size > 4096)
    return;
  const auto length = static_cast<std::int32_t>(size);
  for (TConnectionMode connection : {cmClient, cmServer}) {
    Framing f(mode, connection);
    TModbusTransaction t(mode);
    for (std::uint8_t b : {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D})
      t.Request.WriteByte(b);
    f.AppendChecksum(t.Request);
    try {
      f.DecodeFrame(data, length, t.Reply);
      if (t.Reply.Position() != 0)
        std::abort();
      CheckRoundTrip(f, t.Reply);
      // The echo handling of the thread: strip a request echo in front of the reply.
      if (f.IsEchoOf(t.Request, t.Reply) && t.Reply.Size() > t.Request.Size()) {
        t.Reply.SetPosition(t.Request.Size());
        t.Reply.Compact();
      }
      Classify(f, t);
    } catch (const EModbusError &) {
    } catch (const EAssertionFailed &) {
    }
  }
}

} // namespace framefuzz
