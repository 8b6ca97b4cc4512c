// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fake /dev and /sys laid out as a laptop with two USB adapters and one on-board UART has them:
// an FTDI (usb-serial: tty two levels below the USB device, two by-id links), a CH340 that
// gives no texts of its own, and ttyS0 with no USB device at all.
class FakeMachine : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("z48-machine-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "dev/serial/by-id");
    fs::create_directories(root_ / "sys/class/tty");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A tty whose sysfs device folder is `devicePath` under sys/devices.
  void AddTty(const std::string &name, const std::string &devicePath) {
    const fs::path device = root_ / "sys/devices" / devicePath;
    fs::create_directories(device / name);
    const fs::path cls = root_ / "sys/class/tty" / name;
    fs::create_directories(cls);
    fs::create_directory_symlink(device, cls / "device");
    std::ofstream(root_ / "dev" / name);
  }
  void Attribute(const std::string &folder, const std::string &name, const std::string &text) {
    std::ofstream(root_ / "sys/devices" / folder / name) << text << "\n";
  }
  void ById(const std::string &link, const std::string &node) {
    fs::create_symlink("../../" + node, root_ / "dev/serial/by-id" / link);
  }
  std::vector<serialports::TPortDescription> Describe() const {
    return serialports::DescribeSerialPorts((root_ / "dev").string(), (root_ / "sys").string());
  }

  fs::path root_;
};

TEST_F(FakeMachine, NamesAdaptersByMakerModelAndSerialAndStoresTheStableName) {
  AddTty("ttyUSB0", "pci0/usb1/1-2/1-2:1.0/ttyUSB0");
  Attribute("pci0/usb1/1-2", "idVendor", "0403");
  Attribute("pci0/usb1/1-2", "manufacturer", "FTDI");
  Attribute("pci0/usb1/1-2", "product", "FT232R USB UART");
  Attribute("pci0/usb1/1-2", "serial", "A50285BI");
  ById("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "ttyUSB0");
  ById("usb-FTDI_FT232R_USB_UART_A50285BI-if01-port0", "ttyUSB0"); // a second link, same node

  AddTty("ttyUSB1", "pci0/usb1/1-3/1-3:1.0/ttyUSB1");
  Attribute("pci0/usb1/1-3", "idVendor", "1a86");
  ById("usb-1a86_USB2.0-Serial-if00-port0", "ttyUSB1");

  AddTty("ttyS0", "platform/serial8250/ttyS0");
  std::ofstream(root_ / "sys/class/tty/ttyS0/type") << "4\n";

  const auto ports = Describe();
  ASSERT_EQ(ports.size(), 3u);

  EXPECT_EQ(ports[0].device, "/dev/ttyS0");
  EXPECT_EQ(ports[0].stableName, "");
  EXPECT_EQ(ports[0].StoredName(), "/dev/ttyS0");
  EXPECT_EQ(ports[0].ListText(), "/dev/ttyS0");

  EXPECT_EQ(ports[1].device, "/dev/ttyUSB0");
  EXPECT_EQ(ports[1].StoredName(), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  EXPECT_EQ(ports[1].ListText(), "FTDI FT232R USB UART (A50285BI) - ttyUSB0");

  // No texts from the adapter: the by-id name tells what it is.
  EXPECT_EQ(ports[2].manufacturer, "");
  EXPECT_EQ(ports[2].StoredName(), "/dev/serial/by-id/usb-1a86_USB2.0-Serial-if00-port0");
  EXPECT_EQ(ports[2].ListText(), "usb-1a86_USB2.0-Serial-if00-port0 - ttyUSB1");
}

TEST_F(FakeMachine, CdcAcmDeviceOneLevelBelowTheUsbDevice) {
  AddTty("ttyACM0", "pci0/usb2/2-1/2-1:1.0");
  Attribute("pci0/usb2/2-1", "idVendor", "2341");
  Attribute("pci0/usb2/2-1", "product", "Uno");
  const auto ports = Describe();
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(ports[0].ListText(), "Uno - ttyACM0"); // no serial number: none in brackets
  EXPECT_EQ(ports[0].StoredName(), "/dev/ttyACM0"); // no by-id link
}

TEST_F(FakeMachine, DanglingLinksAndMissingFoldersGiveWhatIsThere) {
  ById("usb-gone-if00-port0", "ttyUSB7");
  EXPECT_TRUE(Describe().empty());
  EXPECT_TRUE(serialports::DescribeSerialPorts((root_ / "none").string(), (root_ / "none").string())
                  .empty());
}

TEST(DescribeSerialPorts, NeverFailsOnThisMachine) {
  for (const auto &p : serialports::DescribeSerialPorts())
    EXPECT_EQ(p.StoredName().rfind("/dev/", 0), 0u) << p.StoredName();
}

} // namespace
