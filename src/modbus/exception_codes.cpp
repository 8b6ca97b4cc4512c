// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/exception_codes.h"

namespace modbus {

// Turns an exception code into English text with a plain switch. Code 9 has no case and gives
// "Unknown exception code (9)"; std::to_string takes the byte as an int, so it prints digits, not
// a character.
std::string DefaultExceptionDescription(std::uint8_t code) {
  switch (code) {
  case 1:
    return "Illegal function";
  case 2:
    return "Illegal data address";
  case 3:
    return "Illegal data value";
  case 4:
    return "Server device failure";
  case 5:
    return "Acknowledge";
  case 6:
    return "Server device busy";
  case 7:
    return "Negative acknowledge";
  case 8:
    return "Memory parity error";
  case 10:
    return "Gateway path unavailable";
  case 11:
    return "Gateway target device failed to respond";
  default:
    return "Unknown exception code (" + std::to_string(code) + ")";
  }
}

} // namespace modbus
