// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modbus_error.h"

namespace modbus {

// Fills the pattern in one left-to-right pass, so inserted digits are not scanned again; once the
// values run out, a further %d is copied as plain text, and surplus values are ignored.
std::string EModbusError::FormatMessage(std::string_view pattern,
                                        std::initializer_list<std::int64_t> values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  auto next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' &&
        next != values.end()) {
      out += std::to_string(*next++);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

} // namespace modbus
