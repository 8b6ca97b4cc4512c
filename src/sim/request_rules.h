// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// What the controller makes of a request: one of the things it serves, or the exception a
// real controller answers with.
enum class RequestKind { ReadLive, ReadParams, WriteParams, PressKey, Refuse, Ignore };

struct RequestDecision {
  RequestKind kind = RequestKind::Ignore;
  uint8_t exception = 0; // for Refuse: 1 illegal function, 2 illegal address, 3 illegal value
};

constexpr uint16_t kKeyRegister = 30008;

// Classifies a complete request with a good CRC (address .. CRC). A frame too short for its
// function is ignored, as a server ignores noise.
RequestDecision ClassifyRequest(const std::vector<uint8_t> &frame);

} // namespace sim
