// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace serialports {

// A serial port as a technician knows it: the kernel name, the stable name udev gives a USB
// adapter under /dev/serial/by-id/, and the adapter's maker, model and serial number.
struct TPortDescription {
  std::string device;       // "/dev/ttyUSB0"
  std::string stableName;   // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"
  std::string manufacturer; // the USB device's own texts; empty when it has none
  std::string product;
  std::string serial;

  // The name to store: the stable one when there is one, so that the setting survives plugging
  // the adapter into another USB socket.
  const std::string &StoredName() const { return stableName.empty() ? device : stableName; }
  // "FTDI FT232R USB UART (A50285BI)"; the by-id file name when the adapter gives no texts;
  // empty for a port without either (an on-board UART).
  std::string Adapter() const;
  // One line of a port list: "FTDI FT232R USB UART (A50285BI) - ttyUSB0", or the device path.
  std::string ListText() const;
};

// Describes every port ListSerialPorts finds, in the same order, reading the tree under `devRoot`
// (normally "/dev") and `sysRoot` (normally "/sys"), so that a test can lay out a fake one. The
// names are given as the system sees them, under "/dev", whatever root was read. Never fails.
std::vector<TPortDescription> DescribeSerialPorts(const std::string &devRoot,
                                                  const std::string &sysRoot);

// Over the real tree, or over $Z48_PORT_ROOT/dev and $Z48_PORT_ROOT/sys when that variable is
// set (documentation pictures of a machine with adapters plugged in).
std::vector<TPortDescription> DescribeSerialPorts();

} // namespace serialports
