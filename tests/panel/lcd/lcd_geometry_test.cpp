// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_dot_role.h"
#include "panel/lcd/lcd_geometry.h"

#include <gtest/gtest.h>

namespace panel {
namespace {

// Checks the arithmetic that turns a text line into dots and pixels: the size of the line, the
// square of each dot, and the role of a dot or pixel, which in turn decides its colour. Dots are
// addressed by column i, counted from 1, and row k, counted from 0; each character cell takes six
// columns, five for the glyph and one gap. The role tests share one sample line with the settings
// of the main window.
struct SizeCase {
  int cols;
  int tamDot;
  TLcdSize size;
};

class LcdSizeFormula : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LcdSizeFormula, WidthAndHeight) {
  EXPECT_EQ(lcdSize(GetParam().cols, GetParam().tamDot), GetParam().size);
}

// With dot size T the pitch is T + 1. The width is 6 * cols * (T + 1) + T + 2 and the height 8 *
// (T + 1) + 1: 20 cells with T = 2 give 360 + 4 = 364 by 24 + 1 = 25.
INSTANTIATE_TEST_SUITE_P(Cases, LcdSizeFormula,
                         ::testing::Values(SizeCase{20, 2, {364, 25}}, // the main window's lines
                                           SizeCase{6, 1, {75, 17}},   // construction defaults
                                           SizeCase{1, 1, {15, 17}}, SizeCase{40, 6, {1688, 57}}));

TEST(LcdGeometry, ModelSizeFollowsItsProperties) {
  TLcdLineModel lcd;
  // A new model has 6 cells and dot size 1, hence the same 75 by 17 as in the table above; the
  // size follows the setters without a further call.
  EXPECT_EQ(lcd.size(), (TLcdSize{75, 17}));
  lcd.setCols(20);
  lcd.setTamDOT(2);
  EXPECT_EQ(lcd.size(), (TLcdSize{364, 25}));
}

// The left edge is i * (T + 1) + 1 and the top k * (T + 1) + 1. Dot 120 with T = 2 starts at 361,
// and row 3 at 10. As i starts at 1, a margin of a whole pitch stays free on the left.
TEST(LcdGeometry, DotSquares) {
  EXPECT_EQ(dotRect(1, 0, 2), (TDotRect{4, 1, 2}));
  EXPECT_EQ(dotRect(2, 7, 2), (TDotRect{7, 22, 2}));
  EXPECT_EQ(dotRect(120, 3, 2), (TDotRect{361, 10, 2}));
  EXPECT_EQ(dotRect(1, 0, 1), (TDotRect{3, 1, 1}));
}

// A 20-cell, 2-pixel line showing "A" then a space: 'A' column 1 is 0x7E (rows 1 to 6 lit).
TLcdLineModel mainWindowLine() {
  TLcdLineModel lcd;
  lcd.setCols(20);
  lcd.setTamDOT(2);
  lcd.setPixelOn(clAqua);
  lcd.setPixelOff(kPanelPixelOff);
  lcd.setLine1Txt("A");
  return lcd;
}

// A dot position with the state of the control, and the role expected for it.
struct RoleCase {
  const char *name;
  int i;
  int k;
  bool enabled;
  bool visible;
  TDotRole role;
};

class DotRoles : public ::testing::TestWithParam<RoleCase> {};

TEST_P(DotRoles, OfPosition) {
  const RoleCase &c = GetParam();
  EXPECT_EQ(dotRole(mainWindowLine(), c.i, c.k, c.enabled, c.visible), c.role);
}

// The checks have an order of precedence. An invisible control gives the button face whatever else
// holds, and a disabled one gives background even for lit dots. Only then does the position count:
// outside columns 1 to 120 or rows 0 to 7 is background, every sixth column is a gap, and the rest
// is lit or unlit by the glyph.
INSTANTIATE_TEST_SUITE_P(
    Cases, DotRoles,
    ::testing::Values(RoleCase{"lit", 1, 1, true, true, TDotRole::drLit},
                      RoleCase{"unlitInGlyph", 1, 0, true, true, TDotRole::drUnlit},
                      RoleCase{"unlitBlankCell", 7, 3, true, true, TDotRole::drUnlit},
                      RoleCase{"gapAfterGlyph", 6, 1, true, true, TDotRole::drGap},
                      RoleCase{"gapLastCell", 120, 4, true, true, TDotRole::drGap},
                      RoleCase{"beyondCells", 121, 1, true, true, TDotRole::drBackground},
                      RoleCase{"columnZero", 0, 1, true, true, TDotRole::drBackground},
                      RoleCase{"rowEight", 1, 8, true, true, TDotRole::drBackground},
                      RoleCase{"disabledLit", 1, 1, false, true, TDotRole::drBackground},
                      RoleCase{"disabledUnlit", 1, 0, false, true, TDotRole::drBackground},
                      RoleCase{"invisible", 1, 1, true, false, TDotRole::drButtonFace},
                      RoleCase{"invisibleDisabled", 6, 1, false, false, TDotRole::drButtonFace}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DotRoles, GapColumnsNeverShowUnlit) {
  TLcdLineModel lcd = mainWindowLine();
  // A glyph with dots in all five of its columns sits on both sides of each gap, so an index wrong
  // by one would show as lit or unlit.
  lcd.setLine1Txt("||||||||||||||||||||"); // symbols fill every glyph column
  for (int i = 6; i <= 120; i += 6) {
    for (int k = 0; k < 8; ++k) {
      ASSERT_EQ(dotRole(lcd, i, k), TDotRole::drGap) << i << "," << k;
    }
  }
}

// Forty cells need 240 columns while the buffer holds 200. Columns 201 to 240 still belong to the
// line, so they keep the role of unlit dots or gaps and do not turn into background.
TEST(DotRoles, ColumnsPastTheBufferAreUnlit) {
  TLcdLineModel lcd;
  lcd.setCols(40);
  lcd.setLine1Txt(std::string(40, 'H'));
  EXPECT_EQ(dotRole(lcd, 199, 0), TDotRole::drLit);
  EXPECT_EQ(dotRole(lcd, 201, 0), TDotRole::drUnlit);
  // Column 204 is 34 * 6: the gap follows from the position alone and needs no buffer content.
  EXPECT_EQ(dotRole(lcd, 204, 0), TDotRole::drGap);
}

// A pixel of the painted line and the role of whatever covers it.
struct PixelCase {
  int x;
  int y;
  TDotRole role;
};

class PixelRoles : public ::testing::TestWithParam<PixelCase> {};

// Goes from the pixel back to its dot, the inverse of dotRect; pixels between two dots belong to
// none and are background.
TEST_P(PixelRoles, OfPixel) {
  EXPECT_EQ(pixelRole(mainWindowLine(), GetParam().x, GetParam().y), GetParam().role);
}

// With T = 2 the pitch is 3: dot i covers x = 3i+1 .. 3i+2, row k covers y = 3k+1 .. 3k+2.
INSTANTIATE_TEST_SUITE_P(Cases, PixelRoles,
                         ::testing::Values(PixelCase{0, 4, TDotRole::drBackground},
                                           PixelCase{3, 4, TDotRole::drBackground}, // left margin
                                           PixelCase{4, 1, TDotRole::drUnlit},      // dot 1, row 0
                                           PixelCase{5, 5, TDotRole::drLit},        // dot 1, row 1
                                           PixelCase{6, 5, TDotRole::drBackground}, // spacing
                                           PixelCase{4, 0, TDotRole::drBackground}, // top margin
                                           PixelCase{4, 3, TDotRole::drBackground},
                                           PixelCase{4, 24, TDotRole::drBackground}, // bottom
                                           PixelCase{19, 4, TDotRole::drGap},        // column 6
                                           PixelCase{362, 22, TDotRole::drGap},      // column 120
                                           PixelCase{363, 22, TDotRole::drBackground}));

TEST(DotColours, FromProperties) {
  const TLcdLineModel lcd = mainWindowLine();
  EXPECT_EQ(colourOf(lcd, TDotRole::drLit), clAqua);
  EXPECT_EQ(colourOf(lcd, TDotRole::drUnlit), kPanelPixelOff);
  // Gap and background are different roles with the same colour here, because the sample line
  // leaves its background at the initial black.
  EXPECT_EQ(colourOf(lcd, TDotRole::drGap), clBlack);
  EXPECT_EQ(colourOf(lcd, TDotRole::drBackground), clBlack);
  // The model has no colour for the button face, so whoever paints must handle the empty result
  // with a colour of its own.
  EXPECT_EQ(colourOf(lcd, TDotRole::drButtonFace), std::nullopt);
}

} // namespace
} // namespace panel
