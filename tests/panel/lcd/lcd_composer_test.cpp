// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_composer.h"

#include "panel/lcd/lcd_banners.h"

#include "lcd_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace panel {
namespace {

using testing::Deliver;

// Follows the text display from one refresh to the next, as the poll timer would cause it. Each
// test delivers a register image, composes, and checks the two lines, the colour, the alarm
// indicator and the page. The composer remembers things between refreshes, namely the previous
// alarm and how many compositions had no operating mode, so the order and number of ticks matter
// in each test. An empty optional in the result means that the display keeps what it shows. The
// last test checks the banner texts on their own.
const std::string kBlank20(20, ' ');

// The panel as the poll tick drives it: run state, controller state and composer.
class ComposerRun : public ::testing::Test {
protected:
  // The composer changes page and clear through these arguments: an alarm sets the page to 1, and
  // a pending clear is used up by one composition.
  TLcdComposition Tick() { return composer.display(online, page, clear, state); }
  // The ">>" key: next page, blank first.
  TLcdComposition NextPage() {
    // Page 23 is the last, and the key goes from it to page 1.
    page = page == 23 ? 1 : page + 1;
    clear = true;
    return Tick();
  }

  // Fixes the clock at 09:05:07 and the decimal comma, so the texts can be compared exactly. It
  // must stay declared before the composer, which is built from it, since members are initialised
  // in that order.
  TDefaultRegionalSettings regional = testing::BrazilAt090507();
  TLcdComposer composer{regional};
  TControllerState state;
  bool online = true;
  std::uint8_t page = 1;
  bool clear = false;
};

// The jump to page 1 happens when the code goes from zero to nonzero between two compositions. A
// lasting alarm does not repeat it, but an alarm that follows a composition without one does.
TEST_F(ComposerRun, NewAlarmBringsPageOneOnlyOnItsEdge) {
  page = 7;
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegActivePowerL1, 10}});
  TLcdComposition out = Tick();
  EXPECT_EQ(page, 7);
  EXPECT_EQ(out.Line1, "Potencia Ativa  (kW)");
  EXPECT_FALSE(out.AlarmIndicator);

  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 2}});
  out = Tick();
  EXPECT_EQ(page, 1);
  EXPECT_EQ(out.Line1, "Automatico  09:05:07"); // no blanking on the jump
  EXPECT_EQ(out.Line2, " Baixa Pressao Oleo ");
  EXPECT_EQ(out.Line2PixelOn, clYellow);
  EXPECT_TRUE(out.AlarmIndicator);
  // HadAlarm tells about the composition before this one, so it is still false at the jump and
  // becomes true only with the next composition.
  EXPECT_FALSE(composer.HadAlarm());

  out = NextPage(); // during the same alarm the operator can leave page 1
  EXPECT_EQ(page, 2);
  EXPECT_FALSE(clear);
  EXPECT_EQ(out.Line1, "V Rede R-N  S-N  T-N");
  // Yellow belongs to page 1 with an alarm; other pages return to aqua even while the alarm lasts.
  EXPECT_EQ(out.Line2PixelOn, clAqua);
  EXPECT_TRUE(out.AlarmIndicator);
  EXPECT_TRUE(composer.HadAlarm());
  out = Tick();
  EXPECT_EQ(page, 2);

  Deliver(state, {{kRegStatusWord, kStatusModeAuto}}); // alarm over
  out = Tick();
  EXPECT_TRUE(out.AlarmIndicator) << "the indicator trails the code by one refresh off page 1";
  EXPECT_EQ(state.AlarmCode, 0);
  out = Tick();
  EXPECT_FALSE(out.AlarmIndicator);
  EXPECT_EQ(page, 2);

  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 5}}); // a new alarm
  out = Tick();
  EXPECT_EQ(page, 1);
  EXPECT_EQ(out.Line2, "  Sobre-Frequencia  ");
}

TEST_F(ComposerRun, AlarmChangingCodeDoesNotReturnToPageOne) {
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 1}});
  Tick();
  NextPage();
  // The code goes from 1 to 8 with no zero composed in between, so there is no edge and the
  // operator stays on page 2.
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 8}});
  Tick();
  EXPECT_EQ(page, 2);
  EXPECT_EQ(state.AlarmCode, 8);
}

TEST_F(ComposerRun, NoReplyScreenAtThirdCompositionWithoutMode) {
  page = 2;
  // The register holds tenths of a hertz: 600 is shown as "60,0".
  Deliver(state, {{kRegStatusWord, kStatusModeManual}, {kRegMainsFrequency, 600}});
  EXPECT_EQ(Tick().Line2, "60,0|    0    0    0");

  Deliver(state, {}); // a failed poll: all zero
  // Two compositions without a mode are tolerated and leave the old text and colour in place, so a
  // single missed poll does not disturb the display.
  for (int n = 1; n <= 2; ++n) {
    const TLcdComposition out = Tick();
    EXPECT_EQ(out.Line1, std::nullopt) << n;
    EXPECT_EQ(out.Line2, std::nullopt) << n;
    EXPECT_EQ(out.Line2PixelOn, std::nullopt) << n;
    EXPECT_EQ(composer.NoReplyCount(), n);
  }
  for (int n = 3; n <= 5; ++n) {
    const TLcdComposition out = Tick();
    EXPECT_EQ(out.Line1, "       Grupo        ") << n;
    EXPECT_EQ(out.Line2, "    Nao Responde    ") << n;
    EXPECT_EQ(out.Line2PixelOn, std::nullopt) << n;
    // The count stops at 2 and the message repeats for as long as no mode arrives, so it cannot
    // grow without limit.
    EXPECT_EQ(composer.NoReplyCount(), 2);
  }

  Deliver(state, {{kRegStatusWord, kStatusModeManual}, {kRegMainsFrequency, 600}});
  const TLcdComposition out = Tick();
  EXPECT_EQ(composer.NoReplyCount(), 0);
  EXPECT_EQ(out.Line2, "60,0|    0    0    0");
  EXPECT_EQ(out.Line2PixelOn, clAqua);
  EXPECT_EQ(page, 2);

  Deliver(state, {}); // one reply with a mode restarted the count
  Tick();
  Tick();
  EXPECT_EQ(Tick().Line2, "    Nao Responde    ");
}

// Silence clears the alarm in steps: the first composition still lights the indicator from the old
// code, the second turns it off, and the third shows the no-reply text.
TEST_F(ComposerRun, ControllerFallingSilentDuringAlarm) {
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 6}});
  EXPECT_EQ(Tick().Line2PixelOn, clYellow);
  Deliver(state, {});
  TLcdComposition out = Tick();
  EXPECT_TRUE(out.AlarmIndicator); // the code of the previous composition
  EXPECT_EQ(state.AlarmCode, 0);
  out = Tick();
  EXPECT_FALSE(out.AlarmIndicator);
  out = Tick();
  EXPECT_EQ(out.Line2, "    Nao Responde    ");
  EXPECT_EQ(out.Line2PixelOn, std::nullopt) << "the yellow of the alarm stays";
}

TEST_F(ComposerRun, PageKeyBlanksBothLinesFirst) {
  // Page 1 with an alarm that has no text leaves line 2 as it was, so the blank shows.
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 200}});
  page = 1;
  // Set by hand instead of through NextPage, which would leave page 1.
  clear = true;
  const TLcdComposition out = Tick();
  EXPECT_FALSE(clear);
  EXPECT_EQ(out.Line1, "Automatico  09:05:07");
  EXPECT_EQ(out.Line2, kBlank20);
  EXPECT_EQ(out.Line2PixelOn, clYellow);
  EXPECT_TRUE(out.AlarmIndicator);
}

TEST_F(ComposerRun, PageKeyDuringNoReplyCountShowsBlankLines) {
  page = 5;
  Tick(); // all-zero state: first composition without a mode
  // This is the second composition without a mode, which would normally leave the lines alone. The
  // pending clear still takes effect, so blanks are returned instead of empty optionals.
  const TLcdComposition out = NextPage();
  EXPECT_EQ(out.Line1, kBlank20);
  EXPECT_EQ(out.Line2, kBlank20);
  EXPECT_EQ(page, 6);
}

TEST_F(ComposerRun, OfflineOnlyIndicatorAndPendingClear) {
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 4}});
  // Composed while on-line so that code 4 is stored before the connection goes down.
  Tick();
  EXPECT_EQ(state.AlarmCode, 4);

  online = false;
  Deliver(state, {{kRegStatusWord, kStatusModeAuto}, {kRegAlarmCode, 9}});
  page = 12;
  TLcdComposition out = Tick();
  EXPECT_TRUE(out.AlarmIndicator);
  EXPECT_EQ(out.Line1, std::nullopt);
  EXPECT_EQ(out.Line2, std::nullopt);
  EXPECT_EQ(out.Line2PixelOn, std::nullopt);
  EXPECT_EQ(state.AlarmCode, 4) << "register 59 is read only on-line";
  // Code 9 waits in the image, but off-line it is not taken over and so cannot force page 1.
  EXPECT_EQ(page, 12);

  state.AlarmCode = 0; // closing the connection
  clear = true;
  out = Tick();
  EXPECT_FALSE(out.AlarmIndicator);
  // A pending clear is served off-line too.
  EXPECT_EQ(out.Line1, kBlank20);
  EXPECT_EQ(out.Line2, kBlank20);
  EXPECT_FALSE(clear);
  EXPECT_EQ(composer.NoReplyCount(), 0);
}

TEST_F(ComposerRun, OfflineCompositionsDoNotCountAsNoReply) {
  online = false;
  for (int n = 0; n < 5; ++n) {
    Tick();
  }
  online = true;
  // The first on-line composition is number one of the count; had the five off-line ones counted,
  // the no-reply text would appear here.
  EXPECT_EQ(Tick().Line1, std::nullopt);
  EXPECT_EQ(composer.NoReplyCount(), 1);
}

TEST(LcdBanners, Texts) {
  EXPECT_EQ(kStartupBannerLine1, "     Z48 System");
  EXPECT_EQ(StartupBannerLine2(), "   www.example.com ");
  EXPECT_EQ(kOfflineBannerLine1, "     Z48 System     ");
  // The address is centred in 20 cells and an odd remainder goes to the right: 15 characters leave
  // 5 blanks, 2 before and 3 after.
  EXPECT_EQ(OfflineBannerLine2(), "  www.example.com   ");
  EXPECT_EQ(OfflineBannerLine2("qor.example.br"), "   qor.example.br   ");
  EXPECT_EQ(OfflineBannerLine2(""), kBlank20);
  // Text longer than 20 characters is returned uncut, so this function does not guarantee a width
  // of 20.
  EXPECT_EQ(OfflineBannerLine2("a-very-long.example.com"), "a-very-long.example.com");
  EXPECT_EQ(kMakerWebAddress, "www.example.com");
}

} // namespace
} // namespace panel
