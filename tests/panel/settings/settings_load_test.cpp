// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "fake_panel.h"
#include "panel/settings/memory_settings_store.h"
#include "panel/settings/settings_lifecycle.h"
#include "panel/settings/settings_registry.h"

namespace panel {
namespace {

using testing::TFakePanel;

// What a start-up leaves behind, compared field by field.
struct TOutcome {
  std::string port = "COM1";
  modbus::TBaudRate baud = modbus::br9600;
  modbus::TParityScheme parity = modbus::psNone;
  modbus::TFlowControl flow = modbus::fcNone;
  // The scales an empty store leads to. They come from default items being applied, not from the
  // meters' own initial values: the voltmeter starts at 600 and is brought to 300.
  double volts = 300, amps = 100, kw = 200;
  std::array<bool, 5> enabled{true, false, false, false, false};
  // Loading replaces the list's initial "Gerador 01      " with "Gerador 1", so these defaults
  // differ from the names a fresh list carries.
  std::array<std::string, 5> names{"Gerador 1", "Gerador 2", "Gerador 3", "Gerador 4", "Gerador 5"};
  std::array<int, 5> addresses{1, 2, 3, 4, 5};
  int serverAddress = 1;
  // The exact start-up sequence: three scale choices, then the generator selection, then the
  // button layout. The last two read the generator rows, so the rows must be loaded before them.
  std::vector<std::string> calls{"scale:N300V1", "scale:N100A1", "scale:N200kW1", "select:1",
                                 "rebuild"};
  std::array<bool, 5> buttonsShown{true, false, false, false, false};
};

// A case lists the stored texts and a function that edits the default outcome only where they
// matter. A null function means the start-up must end exactly as with an empty store.
struct TLoadCase {
  const char *name;
  std::vector<std::pair<std::string, std::string>> stored;
  std::function<void(TOutcome &)> expect;
};

class SettingsLoad : public ::testing::TestWithParam<TLoadCase> {};

// Runs one start-up against a memory store and compares the whole outcome, so a case also fails
// when a setting it does not mention has changed.
TEST_P(SettingsLoad, StartUpAppliesTheStoredSettings) {
  const TLoadCase &c = GetParam();
  TMemorySettingsData data;
  for (const auto &[name, text] : c.stored)
    data.SetPanel(name, text);
  TFakePanel panel;
  // The fake implements both interfaces the lifecycle needs, hence the same object twice. The
  // factory's stores work on data, which is declared first and so outlives them.
  TSettingsLifecycle life([&] { return std::make_unique<TMemorySettingsStore>(data); }, panel,
                          panel);
  TOutcome want;
  // Calling an empty std::function throws std::bad_function_call, so the null cases must be
  // skipped here.
  if (c.expect)
    c.expect(want);

  life.LoadAtStart();

  // The store must be gone once loading returns, not kept open until shutdown.
  EXPECT_EQ(data.StoresAlive, 0);
  EXPECT_EQ(panel.port, want.port);
  EXPECT_EQ(panel.baud, want.baud);
  EXPECT_EQ(panel.parity, want.parity);
  EXPECT_EQ(panel.flow, want.flow);
  EXPECT_EQ(panel.scales.g1.FullScale, want.volts);
  EXPECT_EQ(panel.scales.aa1.FullScale, want.amps);
  EXPECT_EQ(panel.scales.Pativa.FullScale, want.kw);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("row " + std::to_string(n));
    const TGeneratorRow &row = panel.generators.Row(n);
    EXPECT_EQ(row.Enabled, want.enabled[n - 1]);
    EXPECT_EQ(row.Name, want.names[n - 1]);
    EXPECT_EQ(row.Address, want.addresses[n - 1]);
    EXPECT_EQ(panel.buttons[n - 1].Visible, want.buttonsShown[n - 1]);
  }
  // The fake fills this optional only in SelectGenerator, and an empty optional never equals a
  // number, so the check also proves that a generator was selected.
  EXPECT_EQ(panel.serverAddress, want.serverAddress);
  EXPECT_EQ(panel.calls, want.calls);
}

const std::string k25 = "Gerador da sala de bombas"; // 25 characters

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(
        TLoadCase{"EmptyStore", {}, nullptr},
        TLoadCase{"Row1DisabledByZero",
                  {{"G1CB", "0"}},
                  [](TOutcome &o) {
                    // "0" can switch row 1 off and hide its button, but the expected calls keep
                    // "select:1": the first generator is selected even when disabled.
                    o.enabled[0] = false;
                    o.buttonsShown[0] = false;
                  }},
        TLoadCase{"OnlyOneEnables",
                  {{"G2CB", "1"}, {"G3CB", "true"}},
                  [](TOutcome &o) {
                    // Only the text "1" switches a row on. "true" leaves row 3 off and produces no
                    // error call.
                    o.enabled[1] = true;
                    o.buttonsShown[1] = true;
                  }},
        TLoadCase{"VoltmeterWithoutItemKeepsScale",
                  {{"Voltimetro", "400"}},
                  [](TOutcome &o) {
                    // No full-scale item exists for 400, so the meter keeps what it had and the
                    // first expected call, "scale:N300V1", drops out. This is not reported as an
                    // error.
                    o.volts = 600; // the window's initial scale
                    o.calls.erase(o.calls.begin());
                  }},
        TLoadCase{
            "StoredScales",
            {{"Voltimetro", "600"}, {"Amperimetro", "2500"}, {"kilowatimetro", "1000"}},
            [](TOutcome &o) {
              // 600 is also the voltmeter's initial scale, so the value alone would prove nothing;
              // the "scale:N600V1" call shows that the item was really applied.
              o.volts = 600;
              o.amps = 2500;
              o.kw = 1000;
              o.calls = {"scale:N600V1", "scale:N2500A1", "scale:N1000kW1", "select:1", "rebuild"};
            }},
        TLoadCase{"BadBaudrateKeepsEveryOtherValue",
                  {{"Porta", "/dev/ttyUSB0"},
                   {"Baudrate", "abc"},
                   {"Paridade", "2"},
                   {"G2CB", "1"},
                   {"G1ADD", "9"},
                   {"Amperimetro", "2500"}},
                  [](TOutcome &o) {
                    // "abc" costs only the baud rate, which stays at br9600. Settings read before
                    // and after it still load, and the message comes after the rebuild, when the
                    // panel is fully set up.
                    o.port = "/dev/ttyUSB0";
                    o.parity = modbus::psEven;
                    o.enabled[1] = true;
                    o.buttonsShown[1] = true;
                    o.addresses[0] = 9;
                    // The selection takes its address from row 1, so a stored address must already
                    // be in the row by then.
                    o.serverAddress = 9;
                    o.amps = 2500;
                    o.calls = {"scale:N300V1",  "scale:N2500A1",
                               "scale:N200kW1", "select:1",
                               "rebuild",       "error:'abc' is not a valid integer value"};
                  }},
        TLoadCase{"LongNameKeptWhole",
                  {{"G2CB", "1"}, {"G2TXT", k25}},
                  [](TOutcome &o) {
                    o.enabled[1] = true;
                    o.names[1] = k25;
                    o.buttonsShown[1] = true;
                  }},
        TLoadCase{"Row1Address",
                  {{"G1ADD", "7"}},
                  [](TOutcome &o) {
                    o.addresses[0] = 7;
                    o.serverAddress = 7;
                  }},
        TLoadCase{"OrdinalsInRange",
                  {{"Baudrate", "12"}, {"Paridade", "2"}, {"Flow", "2"}},
                  [](TOutcome &o) {
                    // The stored texts are ordinals, not rates or names: 12 stands for br115200.
                    // Numbers outside the enum, such as 16, 3 or -1 in the next case, give the
                    // defaults without an error message.
                    o.baud = modbus::br115200;
                    o.parity = modbus::psEven;
                    o.flow = modbus::fcRtsCts;
                  }},
        TLoadCase{"OrdinalsOutOfRangeFallBack",
                  {{"Baudrate", "16"}, {"Paridade", "3"}, {"Flow", "-1"}},
                  nullptr},
        TLoadCase{"AddressesOutOfRangeKeepTheRow",
                  {{"G1ADD", "0"}, {"G2ADD", "248"}, {"G3ADD", "-7"}, {"G4ADD", "247"}},
                  [](TOutcome &o) { o.addresses[3] = 247; }},
        TLoadCase{"BadAddressKeepsEveryOtherValue",
                  {{"G1TXT", "Principal"}, {"G2ADD", "x1"}, {"G3ADD", "33"}},
                  [](TOutcome &o) {
                    // Row 2 keeps address 2 because "x1" cannot be converted, while G3ADD, which
                    // follows it, still loads. The message is added after the normal calls.
                    o.names[0] = "Principal";
                    o.addresses[2] = 33;
                    o.calls.push_back("error:'x1' is not a valid integer value");
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

// A value of the wrong type makes LoadAtStart return false, yet it costs only itself: names on
// both sides of it load, row 2 gets its default, and the error is reported once, after the
// rebuild.
TEST(SettingsLoad, ValueOfAnotherTypeIsSkipped) {
  TMemorySettingsData data;
  data.SetPanel("G1TXT", "Principal");
  data.SetPanel("G2TXT", "", false);
  data.SetPanel("G3TXT", "Reserva");
  TFakePanel panel;
  TSettingsLifecycle life([&] { return std::make_unique<TMemorySettingsStore>(data); }, panel,
                          panel);
  EXPECT_FALSE(life.LoadAtStart());
  EXPECT_EQ(panel.generators.Row(1).Name, "Principal");
  EXPECT_EQ(panel.generators.Row(2).Name, "Gerador 2");
  EXPECT_EQ(panel.generators.Row(3).Name, "Reserva");
  EXPECT_EQ(panel.calls,
            (std::vector<std::string>{"scale:N300V1", "scale:N100A1", "scale:N200kW1", "select:1",
                                      "rebuild", "error:Invalid data type for 'G2TXT'"}));
  EXPECT_EQ(data.StoresAlive, 0);
}

// A full set of settings in which one numeric value is damaged: that value gets its default,
// the error box shows once with the value's text, and a load followed by a store keeps every
// other value as it was.
TEST(SettingsLoad, BadNumberLosesNothingElseThroughLoadAndStore) {
  // Each scale here has a matching full-scale item. A number without one would come back changed
  // after the store, as 400 turns into 600 elsewhere, and would hide what the test looks for.
  const std::vector<std::pair<std::string, std::string>> good = {
      {"Voltimetro", "600"},
      {"Amperimetro", "2500"},
      {"kilowatimetro", "1000"},
      {"Porta", "/dev/serial/by-id/usb-FTDI-if00"},
      {"Baudrate", "12"},
      {"Paridade", "2"},
      {"Flow", "2"},
      {"G1CB", "1"},
      {"G2CB", "1"},
      {"G3CB", "0"},
      {"G4CB", "1"},
      {"G5CB", "0"},
      {"G1TXT", "Principal"},
      {"G2TXT", "Reserva"},
      {"G3TXT", "Bombas"},
      {"G4TXT", "Hospital"},
      {"G5TXT", "Obra"},
      {"G1ADD", "11"},
      {"G2ADD", "22"},
      {"G3ADD", "33"},
      {"G4ADD", "44"},
      {"G5ADD", "247"}};
  // The check boxes are left out because a text other than "1" just means off there and raises no
  // conversion error. Eleven names times four texts make 44 rounds.
  const char *numeric[] = {"Voltimetro", "Amperimetro", "kilowatimetro", "Baudrate",
                           "Paridade",   "Flow",        "G1ADD",         "G2ADD",
                           "G3ADD",      "G4ADD",       "G5ADD"};
  // The texts fail in different ways: no digits at all, an exponent, a number too large for an
  // int, and one that converts but is out of range for every setting listed.
  const char *bad[] = {"abc", "1e3", "12345678901234567890", "-5"};
  for (const char *name : numeric) {
    for (const char *text : bad) {
      SCOPED_TRACE(std::string(name) + "=" + text);
      TMemorySettingsData data;
      for (const auto &[n, t] : good)
        data.SetPanel(n, n == name ? text : t);
      TFakePanel panel;
      TSettingsLifecycle life([&] { return std::make_unique<TMemorySettingsStore>(data); }, panel,
                              panel);
      life.LoadAtStart();
      // Searching backwards from position 0 can match only at the start of the string, so this
      // counts the entries that begin with "error:".
      const auto errors = std::count_if(panel.calls.begin(), panel.calls.end(),
                                        [](auto &c) { return c.rfind("error:", 0) == 0; });
      // "-5" is a whole number, so it falls back to the default by range and not by conversion,
      // and no message is due.
      const bool convertible = std::string(text) == "-5";
      EXPECT_EQ(errors, convertible ? 0 : 1);
      if (!convertible) {
        EXPECT_EQ(panel.calls.back(),
                  "error:'" + std::string(text) + "' is not a valid integer value");
      }
      // The buttons must be laid out even when a value was damaged, so an error may not cut the
      // start-up short.
      EXPECT_NE(std::find(panel.calls.begin(), panel.calls.end(), "rebuild"), panel.calls.end());
      // Without a completed store the comparisons below would only see the texts put in above, so
      // the test stops here on failure.
      ASSERT_TRUE(life.StoreAtClose());
      for (const auto &[n, t] : good)
        if (n != name) {
          // The damaged setting is left out of the comparison because the store overwrites it with
          // whatever the panel fell back to.
          EXPECT_EQ(data.Panel(n), t) << n;
        }
    }
  }
}

// A key that cannot be opened counts as an empty store when loading: the result is true and the
// defaults are applied. Storing treats the same condition as a failure.
TEST(SettingsLoad, UnopenableKeyLoadsEveryDefault) {
  TMemorySettingsData data;
  data.KeysCanBeOpened = false;
  TFakePanel panel;
  TSettingsLifecycle life([&] { return std::make_unique<TMemorySettingsStore>(data); }, panel,
                          panel);
  EXPECT_TRUE(life.LoadAtStart());
  EXPECT_EQ(panel.scales.g1.FullScale, 300);
  EXPECT_EQ(panel.generators.Row(1).Name, "Gerador 1");
}

// The second call must return false before it creates a store, which the count of factory calls
// shows.
TEST(SettingsLoad, LoadsOncePerRun) {
  TMemorySettingsData data;
  int created = 0;
  TFakePanel panel;
  TSettingsLifecycle life(
      [&] {
        ++created;
        return std::make_unique<TMemorySettingsStore>(data);
      },
      panel, panel);
  EXPECT_TRUE(life.LoadAtStart());
  EXPECT_FALSE(life.LoadAtStart());
  EXPECT_EQ(created, 1);
}

// Leading blanks and one sign are accepted, while a trailing blank, a second sign, a fraction, a
// hex prefix, an empty text or a number too large for an int is not. The message quotes the text
// untouched, so "12 " appears with its blank.
TEST(StrToInt, AcceptsWholeNumbersOnly) {
  EXPECT_EQ(StrToInt("300"), 300);
  EXPECT_EQ(StrToInt("-7"), -7);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("  12"), 12);
  for (const char *bad : {"abc", "12 ", "1.5", "", "+-1", "99999999999", "0x10"}) {
    SCOPED_TRACE(bad);
    try {
      StrToInt(bad);
      // Reached only if the conversion returned normally. Without it, a wrongly accepted text
      // would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
    }
  }
}

} // namespace
} // namespace panel
