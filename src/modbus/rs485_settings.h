// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the link writes into the driver's RS-485 settings. A board's device tree or a udev rule
// may have set the RTS polarity and the delays around a send for its transceiver; the link only
// switches the mode on and off and keeps the rest.

#include <linux/serial.h>

namespace modbus {

// The settings to write for RTS toggled by the driver, from those read from it (`held`): the
// mode on, everything else kept. Only when neither polarity is chosen does RTS go high while
// sending, the usual wiring of a transceiver's driver-enable.
serial_rs485 Rs485Enabled(const serial_rs485 &held);

} // namespace modbus
