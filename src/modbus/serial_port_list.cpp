// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/serial_port_list.h"

#include "common/port_listing.h"

namespace modbus {

void EnumerateSerialPorts(std::vector<std::string> &list) {
  list.clear();
  try {
    list = serialports::ListSerialPorts();
  } catch (...) {
    // Out of memory while listing: an empty list, as the contract says it never fails.
    list.clear();
  }
}

} // namespace modbus
