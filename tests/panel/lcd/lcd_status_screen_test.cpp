// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_composer.h"

#include "lcd_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace panel {
namespace {

struct StatusCase {
  const char *name;
  std::uint16_t status;
  std::uint16_t coolDown; // register 41
  std::uint16_t alarm;    // register 59
  std::string line1;
  std::optional<std::string> line2; // none: line 2 keeps its text
  TColor colour;
  bool indicator;
};

constexpr std::uint16_t kAuto = kStatusModeAuto;
const std::string kBlank20(20, ' ');

class StatusScreen : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusScreen, FirstRuleThatApplies) {
  const StatusCase &c = GetParam();
  const auto regional = testing::BrazilAt090507();
  TLcdComposer composer(regional);
  TControllerState state = testing::StateWith(
      {{kRegStatusWord, c.status}, {kRegCoolDownRemaining, c.coolDown}, {kRegAlarmCode, c.alarm}});
  // The status screen is page 1; the other pages have their own tests.
  std::uint8_t page = 1;
  bool clear = false;
  const TLcdComposition out = composer.display(true, page, clear, state);
  EXPECT_EQ(out.Line1, c.line1);
  // This compares optionals: no value equals only no value, so a blank row in place of an absent
  // text would fail.
  EXPECT_EQ(out.Line2, c.line2);
  EXPECT_EQ(out.Line2PixelOn, c.colour);
  EXPECT_EQ(out.AlarmIndicator, c.indicator);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusScreen,
    ::testing::Values(
        StatusCase{"Idle", kAuto, 0, 0, "Automatico  09:05:07", kBlank20, clAqua, false},
        StatusCase{"MainsOnLoad", kStatusModeOff | kStatusMainsOnLoad, 0, 0, "Inibido     09:05:07",
                   "  Rede Alimentando  ", clAqua, false},
        StatusCase{"GenOnLoad", kStatusModeManual | kStatusGenOnLoad, 0, 0, "Manual      09:05:07",
                   " Grupo  Alimentando ", clAqua, false},
        StatusCase{"MainsBeforeGen", kStatusModeTest | kStatusMainsOnLoad | kStatusGenOnLoad, 0, 0,
                   "Teste       09:05:07", "  Rede Alimentando  ", clAqua, false},
        StatusCase{"HighestModeWins", 0x00F0, 0, 0, "Teste       09:05:07", kBlank20, clAqua,
                   false},
        StatusCase{"StoppingFirst", kAuto | 0x0700 | kStatusMainsOnLoad, 75, 0,
                   "Automatico  09:05:07", "       Parada       ", clAqua, false},
        StatusCase{"StartingBeforeCoolDown", kAuto | kStatusStarting | kStatusCoolingDown, 75, 0,
                   "Automatico  09:05:07", "      Partida       ", clAqua, false},
        StatusCase{"CoolDown75", kAuto | kStatusCoolingDown | kStatusGenOnLoad, 75, 0,
                   "Automatico  09:05:07", "Resfriamento   01:15", clAqua, false},
        StatusCase{"CoolDownThreeDigitMinutes", kAuto | kStatusCoolingDown, 15359, 0,
                   "Automatico  09:05:07", "Resfriamento   255:59", clAqua, false},
        StatusCase{"CoolDownMinutesWrapAt256", kAuto | kStatusCoolingDown, 65535, 0,
                   "Automatico  09:05:07", "Resfriamento   68:15", clAqua, false},
        StatusCase{"AlarmBeforeEverything", kAuto | kStatusStopping, 0, 3, "Automatico  09:05:07",
                   "  Alta Temperatura  ", clYellow, true},
        StatusCase{"AlarmHighByteIgnored", kAuto, 0, 0x0103, "Automatico  09:05:07",
                   "  Alta Temperatura  ", clYellow, true},
        StatusCase{"AlarmOne", kAuto, 0, 1, "Automatico  09:05:07", "  Falha na Partida  ",
                   clYellow, true},
        StatusCase{"AlarmTwo", kAuto, 0, 2, "Automatico  09:05:07", " Baixa Pressao Oleo ",
                   clYellow, true},
        StatusCase{"AlarmFour", kAuto, 0, 4, "Automatico  09:05:07", " Sub Tensao Gerador ",
                   clYellow, true},
        StatusCase{"AlarmFive", kAuto, 0, 5, "Automatico  09:05:07", "  Sobre-Frequencia  ",
                   clYellow, true},
        StatusCase{"AlarmSix", kAuto, 0, 6, "Automatico  09:05:07", "Parada de Emergencia",
                   clYellow, true},
        StatusCase{"AlarmSeven", kAuto, 0, 7, "Automatico  09:05:07", "   Sub-Frequencia   ",
                   clYellow, true},
        StatusCase{"AlarmEight", kAuto, 0, 8, "Automatico  09:05:07", "     Sobrecarga     ",
                   clYellow, true},
        StatusCase{"AlarmNine", kAuto, 0, 9, "Automatico  09:05:07", "Baixo Nivel de Agua ",
                   clYellow, true},
        StatusCase{"AlarmTen", kAuto, 0, 10, "Automatico  09:05:07", "Sobre Tensao Gerador",
                   clYellow, true},
        StatusCase{"AlarmWithoutText", kAuto | kStatusMainsOnLoad, 0, 11, "Automatico  09:05:07",
                   std::nullopt, clYellow, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RegionalDefaults, CommaAndTwentyFourHourClock) {
  // Built without a clock function, unlike the stopped clock used above, so CurrentTime gives a
  // time the test cannot know.
  const TDefaultRegionalSettings regional;
  EXPECT_EQ(regional.DecimalSeparator(), ',');
  EXPECT_EQ(regional.FormatLongTime({7, 5, 9}), "07:05:09");
  EXPECT_EQ(regional.FormatLongTime({23, 59, 0}), "23:59:00");
  EXPECT_EQ(regional.FormatLongTime({0, 0, 0}), "00:00:00");
  const TTimeOfDay now = regional.CurrentTime();
  // Only the range of the hour can be checked, since the value depends on when the test runs.
  EXPECT_GE(now.Hour, 0);
  EXPECT_LE(now.Hour, 23);
}

} // namespace
} // namespace panel
