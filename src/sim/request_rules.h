// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// What the controller makes of a request: one of the things it serves, or the exception a
// real controller answers with.
enum class RequestKind {
  ReadLive,
  ReadParams,
  WriteParams,
  PressKey,
  ReadStatusBits, // coils and discrete inputs 0-15: the bits of live register 60
  WriteSpareCoils,
  ReadInputs, // input registers 1-61 mirror the live block
  Identify,   // function 17, answered by libmodbus
  OwnReply,   // functions 7, 8, 20 and 21, answered by the controller's own responder
  Refuse,
  Ignore
};

struct RequestDecision {
  RequestKind kind = RequestKind::Ignore;
  uint8_t exception = 0; // for Refuse: 1 illegal function, 2 illegal address, 3 illegal value
};

constexpr uint16_t kKeyRegister = 30008;
// Coils 0-15 read the status bits; 16-31 are spare outputs that keep what is written.
constexpr uint16_t kStatusBits = 16;
constexpr uint16_t kSpareCoils = 16;

// Classifies a complete request with a good CRC (address .. CRC). A frame too short for its
// function is ignored, as a server ignores noise.
RequestDecision ClassifyRequest(const std::vector<uint8_t> &frame);

} // namespace sim
