// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_listing.h"
#include "common/port_name.h"
#include "common/port_refusal.h"
#include "common/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A name as the user types it and the path it must become.
struct NameCase {
  const char *typed;
  const char *path;
};

// Holds nothing of its own; it ties the table of names to the test body.
class ResolvePortNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResolvePortNameTest, MapsToDevicePath) {
  EXPECT_EQ(serialports::ResolvePortName(GetParam().typed), GetParam().path);
}

// COM numbers count from 1 and ttyS from 0, so COM4 gives ttyS3 and com12, in either case of
// letters, gives ttyS11. Paths that start with "/", "./" or "../" stay as typed, other names get
// "/dev/" in front, and an empty name stays empty. A leading zero, as in COM01, already makes it a
// plain name.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolvePortNameTest,
    ::testing::Values(NameCase{"COM1", "/dev/ttyS0"}, NameCase{"COM4", "/dev/ttyS3"},
                      NameCase{"com12", "/dev/ttyS11"}, NameCase{"ttyUSB0", "/dev/ttyUSB0"},
                      NameCase{"/dev/ttyACM1", "/dev/ttyACM1"},
                      NameCase{"/tmp/z48sim-link", "/tmp/z48sim-link"},
                      NameCase{"serial/by-id/usb-FTDI", "/dev/serial/by-id/usb-FTDI"},
                      NameCase{"./A", "./A"}, NameCase{"../links/z48", "../links/z48"},
                      // Not a COM number: taken as a device name and left for the open to refuse.
                      NameCase{"COM0", "/dev/COM0"}, NameCase{"COM", "/dev/COM"},
                      NameCase{"COM1x", "/dev/COM1x"}, NameCase{"COM01", "/dev/COM01"},
                      NameCase{"", ""}));

TEST(ExplainOpenFailure, GivesReasonAndFix) {
  // With no language given the explanation is in English.
  EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyUSB0", EACCES),
            "/dev/ttyUSB0: permission denied; add your user to the dialout group "
            "(sudo usermod -aG dialout $USER) and log in again");
  EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyS9", ENOENT),
            "/dev/ttyS9: no such port; check the name and that the adapter is plugged in");
  EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyUSB0", EBUSY),
            "/dev/ttyUSB0: port in use by another program; close that program and try again");
  EXPECT_EQ(serialports::ExplainOpenFailure("/etc/hostname", ENOTTY),
            "/etc/hostname: not a serial port");
  // ETIMEDOUT has no explanation of its own, so the system's message follows the port name.
  EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyS0", ETIMEDOUT),
            "/dev/ttyS0: Connection timed out");
  // An empty name is replaced by a placeholder, so the message doesn't begin with a bare colon.
  EXPECT_EQ(serialports::ExplainOpenFailure("", ENOENT),
            "(no port name): no such port; check the name and that the adapter is plugged in");
}

TEST(PortNameLess, OrdersNumericTailsAsNumbers) {
  // Compared as plain text, ttyS10 would come before ttyS2 because '1' sorts before '2'. The order
  // wanted is by the name's letters first and by the number after them next.
  std::vector<std::string> names = {"/dev/ttyS10",  "/dev/ttyUSB1", "/dev/ttyS2",
                                    "/dev/ttyACM0", "/dev/ttyS0",   "/dev/ttyUSB0"};
  std::sort(names.begin(), names.end(), serialports::PortNameLess);
  EXPECT_EQ(names, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS2",
                                             "/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
}

// A fake sysfs tty class: real UARTs, placeholder UARTs (type 0), a USB adapter without a type
// file, a console without a device link, and a port whose /dev node is missing.
class FakeSysfs : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart; the removal clears what
    // an interrupted run with the same id may have left.
    root_ = fs::temp_directory_path() / ("z48-ports-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "class");
    fs::create_directories(root_ / "dev");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Each argument switches one thing the listing may look at: the device entry, the type file
  // (null for no file) and the node. The node is an ordinary empty file, so the listing has to
  // accept one that is no character device.
  void AddTty(const std::string &name, bool device, const char *type, bool node) {
    const fs::path entry = root_ / "class" / name;
    fs::create_directories(entry);
    if (device)
      fs::create_directories(entry / "device");
    if (type)
      std::ofstream(entry / "type") << type << "\n";
    if (node)
      std::ofstream(root_ / "dev" / name);
  }
  std::vector<std::string> List() const {
    return serialports::ListSerialPorts((root_ / "class").string(), (root_ / "dev").string());
  }
  // The listing returns paths under the dev folder it was given, so the expected names are built
  // from the same root.
  std::string Dev(const std::string &name) const { return (root_ / "dev" / name).string(); }

  fs::path root_;
};

TEST_F(FakeSysfs, ListsOnlyPortsWithHardware) {
  AddTty("ttyS0", true, "4", true); // 16550A
  AddTty("ttyS1", true, "0", true); // placeholder
  AddTty("ttyS10", true, "4", true);
  AddTty("ttyS3", true, "0", true); // placeholder
  AddTty("ttyUSB0", true, nullptr, true);
  AddTty("tty1", false, nullptr, true);    // virtual console
  AddTty("ttyACM0", true, nullptr, false); // vanished between sysfs and /dev
  // ttyUSB0 stays although it has no type file: a missing type is not the same as type 0. The
  // other four each fail on one point, either type 0, no device entry or no node.
  EXPECT_EQ(List(), (std::vector<std::string>{Dev("ttyS0"), Dev("ttyS10"), Dev("ttyUSB0")}));
}

TEST_F(FakeSysfs, MissingClassFolderGivesEmptyList) {
  // The names come from the class folder, so without it the list is empty even though the real
  // /dev is full.
  EXPECT_TRUE(serialports::ListSerialPorts((root_ / "nothing").string(), "/dev").empty());
}

TEST(ListSerialPorts, NeverFailsOnThisMachine) {
  // The ports here depend on the machine, so the loop may run zero times; what is checked is the
  // form of each name and that the call returns.
  for (const std::string &p : serialports::ListSerialPorts())
    EXPECT_EQ(p.rfind("/dev/", 0), 0u) << p;
}

} // namespace

// Qt's text of a system error comes back as the errno's Portuguese reason; other texts as they
// were.
TEST(SystemReasonPtFromText, TranslatesTheSystemsOwnTexts) {
  // Expected values come from SystemReasonPt, so the table shows that the way through the system's
  // text gives the same result as the errno itself. Texts that match no errno, the empty one
  // included, must come back unchanged.
  struct Case {
    std::string Text, Expected;
  } cases[] = {
      {std::strerror(EIO), serialports::SystemReasonPt(EIO)},
      {std::strerror(ENODEV), serialports::SystemReasonPt(ENODEV)},
      {std::strerror(EAGAIN), serialports::SystemReasonPt(EAGAIN)},
      {"Unknown error", "Unknown error"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(serialports::SystemReasonPtFromText(c.Text), c.Expected) << c.Text;
  // The table would also pass if both functions were wrong in the same way; this literal pins the
  // actual wording.
  EXPECT_EQ(serialports::SystemReasonPtFromText(std::strerror(EIO)),
            "erro de entrada/saída no dispositivo (EIO)");
}
