// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_line_model.h"

#include "panel/lcd/lcd_font.h"

#include <gtest/gtest.h>

#include <string>

namespace panel {
namespace {

// Checks the state behind one display line: its text, its size settings, its three colours and the
// buffer of dot columns worked out from the text. Setting the text rebuilds the buffer, while the
// number of cells and the dot size leave it alone. The setters return a flag, and its meaning
// differs: for text and colours it tells whether something changed, for the two size settings
// whether the value was accepted. Columns are numbered from 1, and an index outside the buffer
// reads as zero.
TEST(LcdLineModel, DefaultsAtConstruction) {
  TLcdLineModel lcd;
  EXPECT_EQ(lcd.Line1Txt(), "");
  EXPECT_EQ(lcd.Cols(), 6);
  EXPECT_EQ(lcd.TamDOT(), 1);
  EXPECT_EQ(lcd.BackGround(), 0x000000u);
  EXPECT_EQ(lcd.PixelOn(), 0x00FFFFu);
  EXPECT_EQ(lcd.PixelOff(), 0x008080u);
  for (int i = 1; i <= TLcdColumnBuffer::kColumns; ++i) {
    ASSERT_EQ(lcd.columns().column(i), 0) << "column " << i;
  }
}

TEST(LcdLineModel, MainWindowUnlitColourIsDarkTeal) {
  // Colours hold blue in the high byte, then green, then red in the low byte. 4210688 is 0x404000,
  // so blue and green are 64 and red is 0.
  EXPECT_EQ(kPanelPixelOff, 4210688u);
  EXPECT_EQ(redOf(kPanelPixelOff), 0);
  EXPECT_EQ(greenOf(kPanelPixelOff), 64);
  EXPECT_EQ(blueOf(kPanelPixelOff), 64);
  // The arguments come in the order red, green, blue, the reverse of the bytes in the stored
  // value.
  EXPECT_EQ(rgbColour(0, 255, 255), clAqua);
  EXPECT_EQ(rgbColour(255, 255, 0), clYellow);
}

TEST(LcdLineModel, TextPlacesGlyphsWithGapColumns) {
  TLcdLineModel lcd;
  EXPECT_TRUE(lcd.setLine1Txt("A|"));
  // 'A' in columns 1..5, gap 6, the voltage mark in 7..11, gap 12.
  const std::uint8_t expected[] = {0x7E, 0x09, 0x09, 0x09, 0x7E, 0x00,
                                   0x50, 0x57, 0x71, 0x52, 0x57, 0x00};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(lcd.columns().column(i), expected[i - 1]) << "column " << i;
  }
  // The first column of the third cell: nothing is written past the end of the text.
  EXPECT_EQ(lcd.columns().column(13), 0);
  EXPECT_TRUE(lcd.columns().isLit(2, 0)); // 0x09: rows 0 and 3
  EXPECT_FALSE(lcd.columns().isLit(2, 1));
  EXPECT_TRUE(lcd.columns().isLit(2, 3));
}

TEST(LcdLineModel, ShortTextAfterLongLeavesOnlyItsGlyph) {
  TLcdLineModel lcd;
  // Twenty characters fill columns 1 to 120, so anything the next text failed to clear would be
  // found below.
  lcd.setLine1Txt("ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(lcd.setLine1Txt("8"));
  const TGlyph &eight = lcdGlyph('8');
  for (int c = 0; c < 5; ++c) {
    // The glyph counts its columns from 0 and the buffer from 1.
    EXPECT_EQ(lcd.columns().column(c + 1), eight[c]);
  }
  for (int i = 6; i <= TLcdColumnBuffer::kColumns; ++i) {
    ASSERT_EQ(lcd.columns().column(i), 0) << "column " << i;
  }
}

// The flag lets the caller skip repainting when a poll brings the same values again. Clearing a
// text counts as a change, clearing it twice does not.
TEST(LcdLineModel, SameTextAgainChangesNothing) {
  TLcdLineModel lcd;
  EXPECT_TRUE(lcd.setLine1Txt("60,0|  220  221  219"));
  EXPECT_FALSE(lcd.setLine1Txt("60,0|  220  221  219"));
  EXPECT_TRUE(lcd.setLine1Txt(""));
  EXPECT_FALSE(lcd.setLine1Txt(""));
}

// A cell starts at 6 * (position - 1) + 1, so position 34 starts at column 199 and only 199 and
// 200 still fit in the buffer of 200.
TEST(LcdLineModel, TextBeyondTheBufferIsCut) {
  TLcdLineModel lcd;
  lcd.setLine1Txt(std::string(40, 'H')); // 'H' = 7F 08 08 08 7F
  // Position 33 fills 193..197, gap 198; position 34 gets its first two columns only.
  EXPECT_EQ(lcd.columns().column(197), 0x7F);
  EXPECT_EQ(lcd.columns().column(198), 0x00);
  EXPECT_EQ(lcd.columns().column(199), 0x7F);
  EXPECT_EQ(lcd.columns().column(200), 0x08);
  // Neither column 201 nor column 0 exists in the buffer; reading them is allowed and gives an
  // empty column.
  EXPECT_EQ(lcd.columns().column(201), 0x00);
  EXPECT_EQ(lcd.columns().column(0), 0x00);
  // Only the dots are cut: the text itself is kept at its full length.
  EXPECT_EQ(lcd.Line1Txt().size(), 40u);
}

TEST(LcdLineModel, BytesWithoutGlyphAreBlankCells) {
  TLcdLineModel lcd;
  // The literal is split because "\xffA" would be read as one longer hexadecimal escape. The
  // explicit length of 3 counts the two bytes without a glyph and the letter.
  lcd.setLine1Txt(std::string("\x01\xff"
                              "A",
                              3));
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(lcd.columns().column(i), 0) << "column " << i;
  }
  // The bytes without a glyph still take up a cell each, so the 'A' starts at 2 * 6 + 1 = 13.
  EXPECT_EQ(lcd.columns().column(13), 0x7E);
}

// A value offered to a size setter and whether it must be taken; the two size suites share it.
struct SizeSetterCase {
  int value;
  bool accepted;
};

class ColsSetter : public ::testing::TestWithParam<SizeSetterCase> {};

TEST_P(ColsSetter, StoresOnlyOneToForty) {
  TLcdLineModel lcd;
  lcd.setLine1Txt("AB");
  // A copy, not a reference, so it still holds the old columns after the setter has run.
  const TLcdColumnBuffer before = lcd.columns();
  EXPECT_EQ(lcd.setCols(GetParam().value), GetParam().accepted);
  // A refused value is dropped, not clamped: 41 leaves the initial 6 cells and does not become 40.
  EXPECT_EQ(lcd.Cols(), GetParam().accepted ? GetParam().value : 6);
  for (int i = 1; i <= TLcdColumnBuffer::kColumns; ++i) {
    ASSERT_EQ(lcd.columns().column(i), before.column(i));
  }
}

// Both sides of each limit are covered: 0 and 1 below, 40 and 41 above.
INSTANTIATE_TEST_SUITE_P(Values, ColsSetter,
                         ::testing::Values(SizeSetterCase{0, false}, SizeSetterCase{41, false},
                                           SizeSetterCase{-3, false}, SizeSetterCase{1, true},
                                           SizeSetterCase{6, true}, SizeSetterCase{20, true},
                                           SizeSetterCase{40, true}));

class TamDotSetter : public ::testing::TestWithParam<SizeSetterCase> {};

// The same rule as for the cells, with the limits 1 and 6; a refused value leaves the initial dot
// size of 1.
TEST_P(TamDotSetter, StoresOnlyOneToSix) {
  TLcdLineModel lcd;
  EXPECT_EQ(lcd.setTamDOT(GetParam().value), GetParam().accepted);
  EXPECT_EQ(lcd.TamDOT(), GetParam().accepted ? GetParam().value : 1);
}

INSTANTIATE_TEST_SUITE_P(Values, TamDotSetter,
                         ::testing::Values(SizeSetterCase{0, false}, SizeSetterCase{7, false},
                                           SizeSetterCase{1, true}, SizeSetterCase{2, true},
                                           SizeSetterCase{6, true}));

// Here the result is true for any accepted value, even the current one, so a caller must not read
// it as "changed" the way it can for text and colours.
TEST(LcdLineModel, SizeSettersRepaintEvenWhenUnchanged) {
  TLcdLineModel lcd;
  EXPECT_TRUE(lcd.setCols(6));
  EXPECT_TRUE(lcd.setTamDOT(1));
}

TEST(LcdLineModel, ColourSettersRepaintOnlyOnChange) {
  TLcdLineModel lcd;
  // Black, yellow and olive are the initial colours, so setting them on a new model changes
  // nothing.
  EXPECT_FALSE(lcd.setBackGround(clBlack));
  EXPECT_FALSE(lcd.setPixelOn(clYellow));
  EXPECT_FALSE(lcd.setPixelOff(clOlive));
  EXPECT_TRUE(lcd.setPixelOn(clAqua));
  EXPECT_FALSE(lcd.setPixelOn(clAqua));
  EXPECT_TRUE(lcd.setPixelOff(kPanelPixelOff));
  EXPECT_TRUE(lcd.setBackGround(clOlive));
  // Read back at the end to show that each setter reached its own property and the refused repeat
  // did no harm.
  EXPECT_EQ(lcd.PixelOn(), clAqua);
  EXPECT_EQ(lcd.PixelOff(), kPanelPixelOff);
  EXPECT_EQ(lcd.BackGround(), clOlive);
}

} // namespace
} // namespace panel
