// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel.h"
#include "panel/settings/memory_settings_store.h"
#include "panel/settings/settings_lifecycle.h"
#include "panel/settings/settings_registry.h"

namespace panel {
namespace {

using testing::TFakePanel;

// Values are grouped by field and not by generator: scales, line settings, then all five check
// boxes, all names and all addresses. The order matters because a failed write leaves only the
// entries before it.
const std::vector<std::string> kStoredOrder{
    "Voltimetro", "Amperimetro", "kilowatimetro", "Porta", "Baudrate", "Paridade", "Flow",  "G1CB",
    "G2CB",       "G3CB",        "G4CB",          "G5CB",  "G1TXT",    "G2TXT",    "G3TXT", "G4TXT",
    "G5TXT",      "G1ADD",       "G2ADD",         "G3ADD", "G4ADD",    "G5ADD"};

// The lifecycle refers to data and panel, so it is declared last: it is built after them and
// destroyed before them. gtest makes a new fixture for each test, so nothing carries over.
struct Fixture : ::testing::Test {
  TMemorySettingsData data;
  TFakePanel panel;
  TSettingsLifecycle life{[this] { return std::make_unique<TMemorySettingsStore>(data); }, panel,
                          panel};
};

TEST_F(Fixture, ShutDownClosesThenWritesEveryValueInOrder) {
  panel.port = "/dev/ttyUSB1";
  panel.baud = modbus::br19200;
  panel.parity = modbus::psEven;
  panel.flow = modbus::fcRtsToggle;
  // Only the ammeter is changed. The expected 600 and 200 are the initial scales of the other two
  // meters, which shows that untouched values are written as well.
  panel::ApplyFullScaleChoice(panel.scales, *FindFullScaleItem("N1500A1"));
  panel.generators.Row(3).Enabled = true;
  panel.generators.Row(3).Name = "Bomba, reserva";
  panel.generators.Row(3).Address = 247;

  EXPECT_TRUE(life.StoreAtClose());
  // A clean shutdown touches the host only to close the connection; an error message or a button
  // rebuild would show up here.
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"close"}));
  EXPECT_EQ(data.Written, kStoredOrder);
  EXPECT_EQ(data.StoresAlive, 0);
  // Line settings are written as ordinals, so br19200 becomes "8" and fcRtsToggle "1". Check boxes
  // become "1" or "0", and names keep their trailing blanks and commas.
  const std::vector<std::pair<std::string, std::string>> want{{"Voltimetro", "600"},
                                                              {"Amperimetro", "1500"},
                                                              {"kilowatimetro", "200"},
                                                              {"Porta", "/dev/ttyUSB1"},
                                                              {"Baudrate", "8"},
                                                              {"Paridade", "2"},
                                                              {"Flow", "1"},
                                                              {"G1CB", "1"},
                                                              {"G2CB", "0"},
                                                              {"G3CB", "1"},
                                                              {"G1TXT", "Gerador 01      "},
                                                              {"G3TXT", "Bomba, reserva"},
                                                              {"G1ADD", "1"},
                                                              {"G3ADD", "247"},
                                                              {"G5ADD", "5"}};
  for (const auto &[name, text] : want)
    EXPECT_EQ(data.Panel(name), text) << name;
}

// Porta is fourth in the order. The three scales before it stay written, nothing is rolled back,
// and nothing after it is attempted.
TEST_F(Fixture, FailingWriteOfPortaKeepsWhatCameBefore) {
  data.FailingWrites = {"Porta"};
  EXPECT_FALSE(life.StoreAtClose());
  EXPECT_EQ(data.Written, (std::vector<std::string>{"Voltimetro", "Amperimetro", "kilowatimetro"}));
  // Starts as true so that the lookup has to clear it; a flag left untouched would fail the check.
  bool present = true;
  data.Panel("Baudrate", &present);
  EXPECT_FALSE(present);
  EXPECT_EQ(data.StoresAlive, 0);
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"close"})); // no message
}

// The fake records the close and then throws. The exception must not reach the caller, or the
// settings of the session would be lost.
TEST_F(Fixture, CloseErrorStillStores) {
  panel.closeThrows = true;
  EXPECT_TRUE(life.StoreAtClose());
  EXPECT_EQ(data.Written.size(), kStoredOrder.size());
}

// Unlike loading, which falls back to defaults, storing has nowhere to go without the key and must
// return false with nothing written.
TEST_F(Fixture, UnopenableKeyEndsTheStoreSilently) {
  data.KeysCanBeOpened = false;
  EXPECT_FALSE(life.StoreAtClose());
  EXPECT_TRUE(data.Written.empty());
}

// Loads a partial store, saves it and loads the result into a second panel. The save fills in
// every setting that was absent, so the second load must reproduce the first panel's state,
// including the defaults.
TEST_F(Fixture, RestartRoundTrip) {
  data.SetPanel("Voltimetro", "400");
  data.SetPanel("G2CB", "1");
  data.SetPanel("G2TXT", "Gerador da sala de bombas");
  data.SetPanel("G2ADD", "12");
  ASSERT_TRUE(life.LoadAtStart());
  ASSERT_TRUE(life.StoreAtClose());
  EXPECT_EQ(data.Panel("Voltimetro"), "600"); // the scale the meter kept replaces "400"
  EXPECT_EQ(data.Panel("G2TXT"), "Gerador da sala de bombas");

  // A separate panel and lifecycle play the next run, because one lifecycle loads only once.
  TFakePanel next;
  TSettingsLifecycle again([this] { return std::make_unique<TMemorySettingsStore>(data); }, next,
                           next);
  ASSERT_TRUE(again.LoadAtStart());
  EXPECT_EQ(next.generators, panel.generators);
  EXPECT_EQ(next.scales, panel.scales);
  EXPECT_EQ(next.port, panel.port);
}

// SetRegistry against a store that records what it is asked.
class TRecordingStore : public ISettingsStore {
public:
  std::vector<std::string> calls;
  void SetRoot(TSettingsRoot root) override {
    calls.push_back(root == srLocalMachine ? "root:HKLM" : "root:HKCU");
  }
  // The trailing "+" in the log shows that creation was asked for. Returning true lets the code
  // under test carry on as if the key existed.
  bool OpenKey(const std::string &key, bool create) override {
    calls.push_back("open:" + key + (create ? "+" : ""));
    return true;
  }
  std::string ReadString(const std::string &) override { return {}; }
  void WriteString(const std::string &, const std::string &) override {}
};

struct TKeyCase {
  const char *path;
  const char *subkey;
  std::vector<std::string> calls;
};

class SetRegistryCases : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(SetRegistryCases, ChoosesRootAndOpensKey) {
  TRecordingStore store;
  SetRegistry(store, GetParam().path, GetParam().subkey);
  EXPECT_EQ(store.calls, GetParam().calls);
}

// The part before the first backslash picks the root, whatever its case, and is cut from the key.
// An unlisted root such as HKEY_USERS selects none, but the key is still opened. A trailing
// backslash is not doubled: "Software\\" plus "P01" gives one separator. A path without a
// backslash leads to no calls at all.
INSTANTIATE_TEST_SUITE_P(
    Paths, SetRegistryCases,
    ::testing::Values(
        TKeyCase{"HKEY_LOCAL_MACHINE\\Software\\QOR\\Z48Plus",
                 "P01",
                 {"root:HKLM", "open:Software\\QOR\\Z48Plus\\P01+"}},
        TKeyCase{"hkey_current_user\\Software\\", "P01", {"root:HKCU", "open:Software\\P01+"}},
        TKeyCase{"HKEY_USERS\\Software", "P01", {"open:Software\\P01+"}},
        TKeyCase{"Software", "P01", {}}));

} // namespace
} // namespace panel
