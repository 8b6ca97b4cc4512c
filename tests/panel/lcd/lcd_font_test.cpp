// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/lcd/lcd_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panel {
namespace {

// Turns a glyph into its eight rows, "#" lit and "." unlit, column 1 on the left: the form in
// which the symbols were drawn by hand, so the test compares against the drawing, not the bytes.
std::vector<std::string> rowsOf(const TGlyph &glyph) {
  std::vector<std::string> rows;
  // Glyphs are stored by column but the drawing is read by row, so the outer loop takes the bit
  // number and the inner one collects that bit from each column. Bit 0 is the top row.
  for (int k = 0; k < kGlyphRows; ++k) {
    std::string row;
    for (std::uint8_t column : glyph) {
      row += ((column >> k) & 1U) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// A character code and its picture: eight strings of five marks, top row first.
struct GlyphDrawing {
  unsigned char code;
  std::vector<std::string> rows;
};

class GlyphShape : public ::testing::TestWithParam<GlyphDrawing> {};

// Comparing pictures makes a failure readable, as the two drawings are printed row by row.
TEST_P(GlyphShape, MatchesDrawing) {
  EXPECT_EQ(rowsOf(lcdGlyph(GetParam().code)), GetParam().rows);
}

// For 'A' the first column is 0x7E, bits 1 to 6, which gives "." in row 0, "#" in rows 1 to 6 and
// "." in row 7, just as the drawing's left edge shows.
INSTANTIATE_TEST_SUITE_P(
    Symbols, GlyphShape,
    ::testing::Values(
        // the mark after the head value of the voltage pages
        GlyphDrawing{124, {".##.#", ".#.##", ".#..#", ".....", "#####", "..#..", "#####", "....."}},
        // the phi of the power-factor title, with its descender in row 7
        GlyphDrawing{125, {".#...", "#..#.", "#.#.#", "#.#.#", ".###.", "..#..", "..#..", "..#.."}},
        // the degree ring
        GlyphDrawing{126, {"..##.", ".#..#", ".#..#", ".#..#", "..##.", ".....", ".....", "....."}},
        GlyphDrawing{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."}},
        GlyphDrawing{'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###.", "....."}},
        // parentheses reach row 7
        GlyphDrawing{'(', {"..#..", ".#...", ".#...", ".#...", ".#...", ".#...", ".#...", "..#.."}},
        GlyphDrawing{' ',
                     {".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}}));

// A character code and its five columns, left to right, one byte each.
struct GlyphBytes {
  unsigned char code;
  TGlyph bytes;
};

// A second suite that does not depend on rowsOf, so an error in that helper cannot hide an error
// in the table.
class GlyphTable : public ::testing::TestWithParam<GlyphBytes> {};

TEST_P(GlyphTable, HoldsTabledBytes) {
  EXPECT_EQ(lcdGlyph(GetParam().code), GetParam().bytes);
}

// When a glyph is redrawn on purpose, its bytes have to be changed here as well.
INSTANTIATE_TEST_SUITE_P(SpotChecks, GlyphTable,
                         ::testing::Values(GlyphBytes{33, {0x00, 0x00, 0x5F, 0x00, 0x00}},
                                           GlyphBytes{64, {0x3E, 0x41, 0x49, 0x55, 0x5E}},
                                           GlyphBytes{71, {0x3E, 0x41, 0x41, 0x49, 0x3A}},
                                           GlyphBytes{95, {0x40, 0x40, 0x40, 0x40, 0x40}},
                                           GlyphBytes{96, {0x00, 0x00, 0x01, 0x02, 0x00}},
                                           GlyphBytes{102, {0x44, 0x7E, 0x45, 0x05, 0x00}},
                                           GlyphBytes{121, {0x0C, 0x10, 0x50, 0x50, 0x3C}},
                                           GlyphBytes{123, {0x00, 0x08, 0x36, 0x41, 0x00}}));

TEST(LcdFont, OnlyParenthesesAndPhiUseTheEighthRow) {
  // Collects the codes in ascending order, which fixes the order of the expected string.
  std::string users;
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    for (std::uint8_t column : lcdGlyph(static_cast<unsigned char>(code))) {
      // Bit 7 is the eighth row. The break adds a character once, however many of its columns
      // reach that row.
      if (column & 0x80U) {
        users += static_cast<char>(code);
        break;
      }
    }
  }
  // The brace stands for code 125, whose glyph is the phi and not a brace.
  EXPECT_EQ(users, "()}");
}

TEST(LcdFont, EveryPrintableCodeButSpaceLightsSomething) {
  // Starts one past the first code because that one is the space, the only glyph meant to be
  // blank.
  for (int code = kFirstGlyphCode + 1; code <= kLastGlyphCode; ++code) {
    const TGlyph &glyph = lcdGlyph(static_cast<unsigned char>(code));
    bool lit = false;
    for (std::uint8_t column : glyph) {
      // One lit dot in any column is enough, so the flag is only ever raised.
      lit = lit || column != 0;
    }
    EXPECT_TRUE(lit) << "code " << code;
  }
}

TEST(LcdFont, CodesWithoutGlyphAreBlank) {
  const TGlyph blank{0, 0, 0, 0, 0};
  // Both neighbours of the range 32 to 126 are here, along with the ends of the byte range. Any
  // byte may be passed to lcdGlyph: those without a glyph give five empty columns.
  for (unsigned char code : {0, 31, 127, 128, 200, 255}) {
    EXPECT_FALSE(hasGlyph(code));
    // Converted to int so that a failure prints the number and not an unprintable character.
    EXPECT_EQ(lcdGlyph(code), blank) << "code " << int(code);
  }
  // The first and last codes of the range count as having a glyph, the space included although it
  // lights nothing.
  EXPECT_TRUE(hasGlyph(32));
  EXPECT_TRUE(hasGlyph(126));
}

} // namespace
} // namespace panel
