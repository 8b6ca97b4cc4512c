// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary /dev and /sys with USB serial adapters plugged in, for the port listing
// (Z48_PORT_ROOT points the programs at it).

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testsupport {

class FakePortTree {
public:
  FakePortTree()
      : root_(std::filesystem::temp_directory_path() /
              ("z48-port-tree-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "dev/serial/by-id");
    std::filesystem::create_directories(root_ / "sys/class/tty");
  }
  ~FakePortTree() { std::filesystem::remove_all(root_); }
  FakePortTree(const FakePortTree &) = delete;
  FakePortTree &operator=(const FakePortTree &) = delete;

  std::string Root() const { return root_.string(); }

  // A usb-serial adapter on USB port `usbPort` ("1-2"); empty texts are left out, as adapters
  // without them have none. Its by-id link is named as udev names it.
  void AddUsbAdapter(const std::string &tty, const std::string &usbPort,
                     const std::string &manufacturer, const std::string &product,
                     const std::string &serial, const std::string &byId) {
    namespace fs = std::filesystem;
    const fs::path usb = root_ / "sys/devices/pci0000:00/usb1" / usbPort;
    const fs::path device = usb / (usbPort + ":1.0") / tty;
    fs::create_directories(device);
    std::ofstream(usb / "idVendor") << "0403\n";
    if (!manufacturer.empty())
      std::ofstream(usb / "manufacturer") << manufacturer << "\n";
    if (!product.empty())
      std::ofstream(usb / "product") << product << "\n";
    if (!serial.empty())
      std::ofstream(usb / "serial") << serial << "\n";
    fs::create_directories(root_ / "sys/class/tty" / tty);
    fs::create_directory_symlink(device, root_ / "sys/class/tty" / tty / "device");
    std::ofstream(root_ / "dev" / tty);
    if (!byId.empty())
      fs::create_symlink("../../" + tty, root_ / "dev/serial/by-id" / byId);
  }

  // An on-board UART with hardware behind it.
  void AddUart(const std::string &tty) {
    namespace fs = std::filesystem;
    const fs::path device = root_ / "sys/devices/platform/serial8250" / tty;
    fs::create_directories(device);
    fs::create_directories(root_ / "sys/class/tty" / tty);
    fs::create_directory_symlink(device, root_ / "sys/class/tty" / tty / "device");
    std::ofstream(root_ / "sys/class/tty" / tty / "type") << "4\n";
    std::ofstream(root_ / "dev" / tty);
  }

private:
  std::filesystem::path root_;
};

} // namespace testsupport
