// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names of the Modbus exception codes.

#include <cstdint>
#include <string>

namespace modbus {

// Returns the standard English name of a Modbus exception code ("Illegal data address"), or
// "Unknown exception code (N)" for a code the protocol does not define.
std::string DefaultExceptionDescription(std::uint8_t code);

} // namespace modbus
