// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/line_request.h"
#include "modbus/modbus_types.h"

namespace line {

// Checks the address first, then the limits for the request's kind, and returns the first error
// found.
std::string CheckRequest(const TRequest &request) {
  if (request.Address < modbus::MinServerAddress || request.Address > modbus::MaxServerAddress)
    return "Value must be between 1 and 247";
  // Start is widened before the addition so the sum can't wrap: 65530 with 10 registers ends at
  // 65539 and is refused, with 6 at 65535 and passes. The count must already be known to be at
  // least 1.
  const auto last = [&](std::size_t count) {
    return static_cast<std::uint32_t>(request.Start) + count - 1;
  };
  switch (request.Kind) {
  case TRequestKind::rkReadHoldingRegisters:
    if (request.Count < 1 || request.Count > 125)
      return "Register count must be between 1 and 125";
    if (last(request.Count) > 65535)
      return "Register range exceeds 65535";
    return {};
  case TRequestKind::rkWriteSingleRegister:
    if (request.Values.size() != 1)
      return "A single register write takes one value";
    return {};
  case TRequestKind::rkWriteMultipleRegisters:
    // Writes are measured by Values; Count is not looked at.
    if (request.Values.empty() || request.Values.size() > 123)
      return "Register count must be between 1 and 123";
    if (last(request.Values.size()) > 65535)
      return "Register range exceeds 65535";
    return {};
  }
  return "Unknown request";
}

} // namespace line
