// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_holder.h"
#include "common/port_refusal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fake /proc with a few processes, a device node and a lock folder, under a temporary root:
// under root (as CI runs) the exclusive-open flag does not stop a second open, so the holder
// cannot be provoked on a real port.
class FakeProc : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the folder name keeps test programs running side by side apart. Tests
    // within one process share the name, so whatever is left there is removed before the tree is
    // built.
    root_ = fs::temp_directory_path() / ("z48-holder-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "proc");
    fs::create_directories(root_ / "lock");
    fs::create_directories(root_ / "dev");
    std::ofstream(root_ / "dev/ttyUSB0");
    std::ofstream(root_ / "dev/ttyUSB1");
    fs::create_directories(root_ / "dev/serial/by-id");
    // The target is relative to the link's own folder: two levels up from dev/serial/by-id is dev,
    // so the link ends at dev/ttyUSB0.
    fs::create_symlink("../../ttyUSB0", root_ / "dev/serial/by-id/usb-FTDI-if00-port0");
    where_.procRoot = (root_ / "proc").string();
    // The first folder is not created, so the search has to pass over a missing lock folder and go
    // on to the next one.
    where_.lockDirs = {(root_ / "nolock").string(), (root_ / "lock").string()};
  }
  void TearDown() override { fs::remove_all(root_); }

  // Makes a live process as the search sees it: proc/<pid>/comm with its name and a line end, and
  // one link in proc/<pid>/fd for each open file. An empty list leaves an empty fd folder, a
  // process that runs but holds nothing.
  void Process(long pid, const std::string &comm, const std::vector<std::string> &open) {
    const fs::path p = root_ / "proc" / std::to_string(pid);
    fs::create_directories(p / "fd");
    std::ofstream(p / "comm") << comm << "\n";
    int fd = 0;
    // Descriptors count from 0 in list order: {"dev/ttyUSB1", "dev/ttyUSB0"} gives fd/0 to ttyUSB1
    // and fd/1 to ttyUSB0. The files are given relative to root_.
    for (const std::string &file : open)
      fs::create_symlink(root_ / file, p / "fd" / std::to_string(fd++));
  }
  std::string Dev(const std::string &name) const { return (root_ / "dev" / name).string(); }

  fs::path root_;
  // Filled in SetUp, as its paths depend on root_. Passing it is what keeps the search off the
  // real /proc and lock folders.
  serialports::THolderSearch where_;
};

TEST_F(FakeProc, FindsTheProcessWithTheDeviceOpen) {
  Process(1, "systemd", {"dev/ttyUSB1"});
  // Both processes have ttyUSB1 open, but only 812 has ttyUSB0, and as its second descriptor. A
  // search that stopped at the first process or the first descriptor would miss it.
  Process(812, "ModemManager", {"dev/ttyUSB1", "dev/ttyUSB0"});
  std::ofstream(root_ / "proc/self"); // not a process folder
  const auto holder = serialports::FindPortHolder(Dev("ttyUSB0"), where_);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->program, "ModemManager");
  EXPECT_EQ(holder->pid, 812);
  // Asked by its stable name, the same device.
  const auto viaLink = serialports::FindPortHolder(Dev("serial/by-id/usb-FTDI-if00-port0"), where_);
  ASSERT_TRUE(viaLink);
  EXPECT_EQ(viaLink->pid, 812);
}

TEST_F(FakeProc, NeverNamesThisProcess) {
  // The fake process carries the real pid of this test program. It is the sole one with the port
  // open and no lock file exists, so an empty answer shows that the caller's own pid is skipped.
  Process(static_cast<long>(getpid()), "me", {"dev/ttyUSB0"});
  EXPECT_FALSE(serialports::FindPortHolder(Dev("ttyUSB0"), where_));
}

// The content is written to the lock file as it stands, and ownerAlive decides whether process
// 4242 exists under the fake proc.
struct LockCase {
  const char *name;
  const char *content;
  bool ownerAlive;
  const char *program; // nullptr: no holder
};

// FakeProc already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LockFileTest : public FakeProc, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockFileTest, ReadsTheOwner) {
  // Present in each case and named by no lock file, so it must not be reported. Neither process
  // has a file open, which leaves the lock file as the one way to a holder.
  Process(7, "unrelated", {});
  if (GetParam().ownerAlive)
    Process(4242, "minicom", {});
  std::ofstream(root_ / "lock/LCK..ttyUSB0") << GetParam().content;
  const auto holder = serialports::FindPortHolder(Dev("ttyUSB0"), where_);
  // A null program means that no holder may be found. The return is needed because the checks
  // below look into the holder and at a program text.
  if (!GetParam().program) {
    EXPECT_FALSE(holder);
    return;
  }
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->pid, 4242);
  EXPECT_EQ(holder->program, GetParam().program);
}

// The Uucp file holds a pid alone, so the name comes from the process's comm. In the QtLockFile
// case the second line says teklo while comm says minicom, and the file's name wins. A pid without
// a process is ignored, as is a file without a pid even though 4242 is running.
INSTANTIATE_TEST_SUITE_P(
    Locks, LockFileTest,
    ::testing::Values(LockCase{"Uucp", "      4242\n", true, "minicom"},
                      LockCase{"QtLockFile", "4242\nteklo\nlaptop\n", true, "teklo"},
                      LockCase{"StaleOwnerGone", "      4242\n", false, nullptr},
                      LockCase{"Garbage", "not a pid\n", true, nullptr},
                      LockCase{"Empty", "", true, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FakeProc, NoHolderForAMissingDevice) {
  EXPECT_FALSE(serialports::FindPortHolder(Dev("ttyUSB9"), where_));
}

struct ExplainCase {
  int error;
  const char *english;
  const char *portuguese;
};

// Each refusal in both languages; the panel and Teklo show the Portuguese, z48mb the English.
TEST(ExplainOpenFailure, SpeaksBothLanguages) {
  // ETIMEDOUT stands for the errors without advice of their own: English gives the system's text
  // alone, Portuguese puts the error number (110 on Linux) before it.
  const ExplainCase cases[] = {
      {EACCES,
       "permission denied; add your user to the dialout group (sudo usermod -aG dialout $USER) "
       "and log in again",
       "permissão negada; inclua seu usuário no grupo dialout (sudo usermod -aG dialout $USER) e "
       "entre de novo na sessão"},
      {ENOENT, "no such port; check the name and that the adapter is plugged in",
       "porta inexistente; confira o nome e se o adaptador está conectado"},
      {EBUSY, "port in use by another program; close that program and try again",
       "porta em uso por outro programa; feche esse programa e tente de novo"},
      {ENOTTY, "not a serial port", "não é uma porta serial"},
      {ENXIO, "no hardware behind this port name", "não há hardware por trás deste nome de porta"},
      {EIO, "device error; unplug the adapter and plug it in again",
       "erro no dispositivo; desconecte o adaptador e conecte-o de novo"},
      {ETIMEDOUT, "Connection timed out", "erro 110 (Connection timed out)"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyUSB0", c.error,
                                              serialports::TLanguage::English),
              std::string("/dev/ttyUSB0: ") + c.english);
    EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyUSB0", c.error,
                                              serialports::TLanguage::Portuguese),
              std::string("/dev/ttyUSB0: ") + c.portuguese);
  }
  EXPECT_EQ(serialports::ExplainOpenFailure("", ENOENT, serialports::TLanguage::Portuguese),
            "(porta sem nome): porta inexistente; confira o nome e se o adaptador está conectado");
}

TEST(ExplainOpenFailure, NamesTheHolderOfABusyPort) {
  // The pointer to the holder is the optional last argument; without it the busy text speaks of
  // "another program".
  const serialports::TPortHolder mm{"ModemManager", 812};
  EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyUSB0", EBUSY,
                                            serialports::TLanguage::Portuguese, &mm),
            "/dev/ttyUSB0: porta em uso por ModemManager (pid 812); feche esse programa e tente "
            "de novo");
  EXPECT_EQ(
      serialports::ExplainOpenFailure("/dev/ttyUSB0", EBUSY, serialports::TLanguage::English, &mm),
      "/dev/ttyUSB0: port in use by ModemManager (pid 812); close that program and try again");
  // A refused permission keeps its advice whatever holds the port.
  EXPECT_EQ(serialports::ExplainOpenFailure("/dev/ttyUSB0", EACCES,
                                            serialports::TLanguage::English, &mm),
            serialports::ExplainOpenFailure("/dev/ttyUSB0", EACCES));
}

} // namespace
