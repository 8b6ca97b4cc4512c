// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_composer.h"

#include "lcd_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panel {
namespace {

using panel::testing::StateWith;

// Checks the two text lines the composer builds for LCD pages 2 to 23 from a decoded block of live
// registers. Each case gives a page number, the registers to set and the exact lines expected; the
// test puts the values in a zeroed block, decodes it into a controller state and asks the composer
// for that page. The clock and regional rules are fixed, so the texts do not depend on the
// machine. Two further tests change the region and the web address to show which texts follow
// those settings.
struct PageCase {
  const char *name;
  std::uint8_t page;
  // Pairs of register number, counted from 1, and raw 16-bit value; signed quantities are given as
  // their bit pattern, so 0xFFF6 stands for -10. Registers not listed stay 0.
  std::vector<std::pair<unsigned, std::uint16_t>> regs;
  std::string line1;
  std::string line2;
};

class LcdPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(LcdPages, ComposeBothLines) {
  const PageCase &c = GetParam();
  const auto regional = testing::BrazilAt090507();
  TLcdComposer composer(regional);
  TControllerState state;
  std::array<std::uint16_t, kLiveRegCount> block{};
  for (const auto &[reg, value] : c.regs) {
    // Register 1 sits at index 0. A register number of 0 or past the block makes at() throw, so a
    // mistyped case fails instead of writing elsewhere.
    block.at(reg - 1) = value;
  }
  // Set after the loop, so the cases share the automatic mode even if one of them lists the status
  // register.
  block.at(kRegStatusWord - 1) = kStatusModeAuto;
  DecodeLiveBlock(state, 1, block);

  std::uint8_t page = c.page;
  bool clear = false;
  const TLcdComposition out = composer.display(true, page, clear, state);
  EXPECT_EQ(out.Line1, c.line1);
  EXPECT_EQ(out.Line2, c.line2);
  EXPECT_EQ(out.Line2PixelOn, clAqua);
  EXPECT_FALSE(out.AlarmIndicator);
  // The page goes in as a variable, and composing it without an alarm must not move the panel to
  // another page.
  EXPECT_EQ(page, c.page);
}

// Hour meter: registers 42 and 43 are the high and low words of a count of seconds, so 1 * 65536 +
// 20864 = 86400 gives 24:00:00; the largest count is 1193046 hours, cut to 93046. Maintenance
// date: day in the low 5 bits, month in the next 4, year in the top 7, so 12391 is 7, 3, 24.
// Identity: 6 plus the number divided by 10000, then its last four digits, so 40000 gives 10 and
// 0000. Speeds above 500 end one column further right than those up to 500.
INSTANTIATE_TEST_SUITE_P(
    Pages, LcdPages,
    ::testing::Values(
        PageCase{"MainsPhaseToNeutral",
                 2,
                 {{10, 600}, {4, 220}, {5, 221}, {6, 219}},
                 "V Rede R-N  S-N  T-N",
                 "60,0|  220  221  219"},
        PageCase{"MainsPhaseToPhase",
                 3,
                 {{10, 599}, {7, 380}, {8, 381}, {9, 65535}},
                 "V Rede R-S  S-T  T-R",
                 "59,9|  380  38165535"},
        PageCase{"GenPhaseToNeutralLongHead",
                 4,
                 {{17, 1005}, {11, 0}, {12, 5}, {13, 65535}},
                 "V GMG  U-N  V-N  W-N",
                 "100,5|    0    565535"},
        PageCase{"GenPhaseToPhase",
                 5,
                 {{17, 0}, {14, 400}, {15, 401}, {16, 399}},
                 "V GMG  U-V  V-W  W-U",
                 "0,0|  400  401  399"},
        PageCase{"LoadCurrents",
                 6,
                 {{18, 12}, {19, 345}, {20, 6789}},
                 "Carga [L1] [L2] [L3]",
                 " [A]    12  345 6789"},
        PageCase{"ActivePowerSigned",
                 7,
                 {{21, 1234}, {22, 0xFFF6}, {23, 5}},
                 "Potencia Ativa  (kW)",
                 " 123,4   -1,0    0,5"},
        PageCase{"ReactivePowerTooLong",
                 8,
                 {{24, 0x8000}, {25, 32767}, {26, 0}},
                 "Pot. Reativa  (kVAr)",
                 "3276,8 3276,7    0,0"},
        PageCase{"ApparentPowerUnsigned",
                 9,
                 {{27, 65535}, {28, 100}, {29, 9}},
                 "Pot. Aparente  (kVA)",
                 "6553,5   10,0    0,9"},
        PageCase{"PowerFactors",
                 10,
                 {{30, 100}, {31, 0xFFAB}, {32, 99}},
                 "Fat. Potencia (Cos})",
                 " 1,00  -0,85   0,99"},
        PageCase{"TotalActive", 11, {{33, 0xFF9C}}, "Potencia Ativa Total", "      -10,0 kW"},
        PageCase{"TotalReactive", 12, {{34, 12345}}, " Pot. Reativa Total ", "    1234,5 kVAr"},
        PageCase{"TotalApparent", 13, {{35, 7}}, "Pot. Aparente Total", "       0,7 kVA"},
        PageCase{"TotalPowerFactor",
                 14,
                 {{36, static_cast<std::uint16_t>(-85)}},
                 "Fator de Pot. Total",
                 "       -0,85"},
        PageCase{"Battery", 15, {{37, 245}}, " Tensao da Bateria  ", "     24,5 Volts"},
        PageCase{"Rpm0", 16, {}, "  Rotacao do Motor  ", "        0 Rpm  "},
        PageCase{"Rpm500", 16, {{40, 500}}, "  Rotacao do Motor  ", "      500 Rpm  "},
        PageCase{"Rpm501", 16, {{40, 501}}, "  Rotacao do Motor  ", "       501 Rpm  "},
        PageCase{"Rpm1800", 16, {{40, 1800}}, "  Rotacao do Motor  ", "      1800 Rpm  "},
        PageCase{"OilPressure", 17, {{38, 350}}, "  Pressao do Oleo   ", "      3,50 Bar   "},
        PageCase{"OilPressureSmall", 17, {{38, 5}}, "  Pressao do Oleo   ", "      0,05 Bar   "},
        PageCase{"WaterTemperature", 18, {{39, 85}}, "Temperatura da Agua ", "        85~C   "},
        PageCase{"HourMeterOneDay",
                 19,
                 {{42, 1}, {43, 20864}},
                 "  Horimetro Geral  ",
                 "    00024:00:00     "},
        PageCase{"HourMeterSmall", 19, {{43, 3725}}, "  Horimetro Geral  ", "    00001:02:05     "},
        PageCase{"HourMeterFull",
                 19,
                 {{42, 0xFFFF}, {43, 0xFFFF}},
                 "  Horimetro Geral  ",
                 "    93046:28:15     "},
        PageCase{"Starts", 20, {{44, 123}}, "Partidas Acumuladas", "       00123     "},
        PageCase{"Maintenance",
                 21,
                 {{58, 12391}, {47, 250}},
                 " Proxima Manutencao ",
                 "07/03/24 ou Hr=00250"},
        PageCase{"MaintenanceZero", 21, {}, " Proxima Manutencao ", "00/00/00 ou Hr=00000"},
        PageCase{"MaintenanceAllBits",
                 21,
                 {{58, 0xFFFF}, {47, 65535}},
                 " Proxima Manutencao ",
                 "31/15/127 ou Hr=65535"},
        PageCase{"Version", 22, {{2, 210}}, "Z48Plus  Versao 2.10", "   www.example.com"},
        PageCase{"VersionTen", 22, {{2, 1234}}, "Z48Plus  Versao 12.34", "   www.example.com"},
        PageCase{"Serial",
                 23,
                 {{1, 1234}, {2, 210}, {3, 57}},
                 "  Serie: Z48P00057",
                 "   Z48P210-061234"},
        PageCase{"Ident39999", 23, {{1, 39999}, {2, 5}}, "  Serie: Z48P00000", "   Z48P5-099999"},
        PageCase{"Ident40000",
                 23,
                 {{1, 40000}, {2, 210}, {3, 65535}},
                 "  Serie: Z48P65535",
                 "   Z48P210-100000"},
        PageCase{"IdentMax", 23, {{1, 65535}, {2, 0}}, "  Serie: Z48P00000", "   Z48P0-125535"}),
    [](const auto &info) { return std::string(info.param.name); });

// The same state is shown on three pages: the frequency takes the region's point, the version has
// a point under either region, and the clock text comes whole from the region.
TEST(LcdPagesRegion, SeparatorFollowsRegionExceptInTheVersion) {
  const testing::TPointRegion region;
  TLcdComposer composer(region);
  TControllerState state =
      StateWith({{2, 210}, {10, 600}, {4, 220}, {5, 221}, {6, 219}, {60, kStatusModeAuto}});
  bool clear = false;
  std::uint8_t page = 2;
  EXPECT_EQ(composer.display(true, page, clear, state).Line2, "60.0|  220  221  219");
  page = 22;
  EXPECT_EQ(composer.display(true, page, clear, state).Line1, "Z48Plus  Versao 2.10");
  page = 1;
  // The mode name is padded to 12 columns and the time is appended uncut, so this longer time
  // makes a line of 22 characters where the 24-hour form gives 20.
  EXPECT_EQ(composer.display(true, page, clear, state).Line1, "Automatico  9:05:07 AM");
}

// The address is the composer's second argument; the three leading spaces belong to the page and
// stay whatever address is given.
TEST(LcdPagesRegion, WebAddressIsASetting) {
  const auto regional = testing::BrazilAt090507();
  TLcdComposer composer(regional, "qor.example.net");
  TControllerState state = StateWith({{60, kStatusModeAuto}});
  bool clear = false;
  std::uint8_t page = 22;
  EXPECT_EQ(composer.display(true, page, clear, state).Line2, "   qor.example.net");
}

} // namespace
} // namespace panel
