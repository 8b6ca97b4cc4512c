// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_structure.h"
#include "panel/cycle/keypad.h"
#include "panel/cycle/keypad_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel_fixture.h"

namespace panel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Calls = std::vector<std::string>;

// One controller key: the name finds its row in kKeypadKeys and also names the test, the member
// pointer presses it, and the frame is what must reach the line.
struct KeyCase {
  const char *Name;
  void (TKeypad::*Click)();
  Bytes Frame; // function 6 to register 30008 (0x7538) of server 1; CRC worked out by hand
};

// Joins the pseudo-terminal fixture with the key table, so each key is pressed once online and
// once offline.
class ControllerKeyTest : public PanelFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ControllerKeyTest, OnlineWritesItsCodeOnce) {
  GoOnline();
  (panel.Keypad.*GetParam().Click)();
  EXPECT_EQ(NextRequest(8), GetParam().Frame);
  // The first eight bytes were taken above, so a second frame within the 300 ms quiet period would
  // show up here.
  EXPECT_TRUE(Quiet().empty());
  EXPECT_TRUE(host.Calls.empty());

  // The window's key table names the same code.
  const auto key = std::find_if(kKeypadKeys.begin(), kKeypadKeys.end(),
                                [&](const TKeyInfo &k) { return k.Name == GetParam().Name; });
  // Stops the test before the iterator is dereferenced if the table has no key of that name.
  ASSERT_NE(key, kKeypadKeys.end());
  // Byte 5 is the low half of the value written; the codes run from 0 to 9, so the high half stays
  // 0.
  EXPECT_EQ(key->Code, GetParam().Frame[5]);
}

// The window shows the captions and hints translated under "keypad"; the page keys' and
// arrow keys' captions are symbols.
TEST(KeypadKeys, CaptionsAndHintsAreTranslatable) {
  for (const TKeyInfo &key : kKeypadKeys) {
    EXPECT_TRUE(z48test::InCoreCatalog(z48::TText("keypad", key.Hint.data()))) << key.Name;
    // Code is an optional, so this asks whether the key has a code, not whether it is nonzero: the
    // key with code 0 is checked too. The page keys drop out by having none.
    if (key.Code && key.Name != "sobe" && key.Name != "desce") {
      EXPECT_TRUE(z48test::InCoreCatalog(z48::TText("keypad", key.Caption.data()))) << key.Name;
    }
  }
}

TEST(KeypadKeys, PageKeysSendNothing) {
  for (const TKeyInfo &key : kKeypadKeys)
    EXPECT_EQ(key.Code.has_value(), key.Name != "mais" && key.Name != "menos") << key.Name;
}

TEST_P(ControllerKeyTest, OfflineIsInert) {
  GoOnline();
  // The port stays open and only the flag changes, so a key that looked at the connection instead
  // would still send.
  panel.Cycle.Run().Online = false; // the gate is the run state, whatever the connection does
  (panel.Keypad.*GetParam().Click)();
  EXPECT_TRUE(Quiet().empty());
}

// Each frame ends in its CRC, low byte first, so a changed code or address needs a new CRC as
// well. The names become test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Keys, ControllerKeyTest,
    ::testing::Values(KeyCase{"pt", &TKeypad::PressStop, {1, 6, 0x75, 0x38, 0, 0, 0x12, 0x0B}},
                      KeyCase{"pr", &TKeypad::PressStart, {1, 6, 0x75, 0x38, 0, 1, 0xD3, 0xCB}},
                      KeyCase{"lr", &TKeypad::PressGenerator, {1, 6, 0x75, 0x38, 0, 2, 0x93, 0xCA}},
                      KeyCase{"dsl", &TKeypad::PressMains, {1, 6, 0x75, 0x38, 0, 3, 0x52, 0x0A}},
                      KeyCase{"lg", &TKeypad::PressConfig, {1, 6, 0x75, 0x38, 0, 4, 0x13, 0xC8}},
                      KeyCase{"rst", &TKeypad::PressReset, {1, 6, 0x75, 0x38, 0, 5, 0xD2, 0x08}},
                      KeyCase{"desce", &TKeypad::PressDown, {1, 6, 0x75, 0x38, 0, 8, 0x13, 0xCD}},
                      KeyCase{"sobe", &TKeypad::PressUp, {1, 6, 0x75, 0x38, 0, 9, 0xD2, 0x0D}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(PanelFixture, KeyGoesToTheSelectedGenerator) {
  // Set before the choice, because the address is read from the row at the moment of selection.
  panel.GeneratorList.Row(2).Address = 7;
  GoOnline();
  panel.Generators.ChooseGenerator(2);
  panel.Keypad.PressReset();
  // The same key as code 5 above with address 7 in place of 1, which turns the CRC from D2 08 into
  // D2 6E.
  EXPECT_EQ(NextRequest(8), (Bytes{7, 6, 0x75, 0x38, 0, 5, 0xD2, 0x6E}));
}

TEST_F(PanelFixture, OfflineKeyOnAClosedConnectionRaisesNothing) {
  EXPECT_NO_THROW(panel.Keypad.PressReset());
  EXPECT_NO_THROW(panel.Keypad.SendKey(std::uint8_t{1}));
}

struct PageCase {
  const char *Name;
  int From;
  bool Back; // "<<" (mais) or ">>" (menos)
  int To;
};

class PageKeyTest : public PanelFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageKeyTest, OnlineTurnsThePageBlanksAndRedrawsAtOnce) {
  const PageCase &c = GetParam();
  GoOnline();
  // Set directly, so each case starts on its own page whatever page the panel opens with.
  panel.Cycle.Run().Page = static_cast<std::uint8_t>(c.From);

  c.Back ? panel.Keypad.PreviousPage() : panel.Keypad.NextPage();

  EXPECT_EQ(panel.Cycle.Run().Page, c.To);
  // The redraw comes from the key press itself: no poll runs in this test, and one composition is
  // all the window gets.
  EXPECT_EQ(host.Calls, (Calls{"compose"}));
  EXPECT_FALSE(panel.Cycle.Run().ClearLcd); // the composition blanked the lines and took it
  EXPECT_TRUE(Quiet().empty());             // nothing goes to the controller
}

TEST_P(PageKeyTest, OfflineDoesNothing) {
  const PageCase &c = GetParam();
  panel.Cycle.Run().Page = static_cast<std::uint8_t>(c.From);
  c.Back ? panel.Keypad.PreviousPage() : panel.Keypad.NextPage();
  EXPECT_EQ(panel.Cycle.Run().Page, c.From);
  // An offline press must not leave a blanking request behind for a later redraw to carry out.
  EXPECT_FALSE(panel.Cycle.Run().ClearLcd);
  EXPECT_TRUE(host.Calls.empty());
}

// Pages run from 1 to 23 and wrap at both ends: back from 1 gives 23, on from 23 gives 1. The
// neighbours of both ends guard against wrapping one page early.
INSTANTIATE_TEST_SUITE_P(Pages, PageKeyTest,
                         ::testing::Values(PageCase{"BackFromFirstWraps", 1, true, 23},
                                           PageCase{"OnFromLastWraps", 23, false, 1},
                                           PageCase{"Back", 5, true, 4},
                                           PageCase{"On", 5, false, 6},
                                           PageCase{"BackFromLast", 23, true, 22},
                                           PageCase{"OnFromFirst", 1, false, 2}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
} // namespace panel::testing
