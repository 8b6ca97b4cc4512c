// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/rs485_settings.h"

namespace modbus {

// Works on a copy, so the caller can still write the settings in `held` back on close.
serial_rs485 Rs485Enabled(const serial_rs485 &held) {
  serial_rs485 rs = held;
  rs.flags |= SER_RS485_ENABLED;
  if (!(rs.flags & (SER_RS485_RTS_ON_SEND | SER_RS485_RTS_AFTER_SEND)))
    rs.flags |= SER_RS485_RTS_ON_SEND;
  return rs;
}

} // namespace modbus
