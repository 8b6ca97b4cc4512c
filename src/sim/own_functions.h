// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The functions the controller answers itself, as libmodbus's server does not: read exception
// status (7), diagnostics (8), and the parameter block as file 1 (20, 21).

#include <cstdint>
#include <vector>

#include "sim/parameter_block.h"

namespace sim {

// File 1 holds the parameters: record r is parameter register 401 + r.
constexpr uint16_t kParameterFile = 1;

struct OwnAnswer {
  std::vector<uint8_t> pdu; // function code onwards; empty: exception or no reply
  uint8_t exception = 0;    // 1 illegal function, 2 illegal address, 3 illegal value
  bool paramsChanged = false;
};

// What the controller keeps for function 8's counters.
struct DiagnosticCounters {
  uint16_t busMessages = 0; // requests with a good CRC seen on the line for this controller
};

// Answers a request of function 7, 8, 20 or 21 (address .. CRC, CRC good). `status` is live
// register 60, whose low byte is the exception status.
OwnAnswer AnswerOwnFunction(const std::vector<uint8_t> &request, uint16_t status,
                            ParameterBlock &params, DiagnosticCounters &counters);

} // namespace sim
