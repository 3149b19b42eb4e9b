// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "io/Display.h"
#include "io/Font5x7.h"
#include "io/Text.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

using test::BareInstrument;

// Checks text output down to single bytes of display memory, where each page is 128 column bytes
// and the pages follow one another. Characters, strings and line clearing write at the
// instrument's cursor and obey its InvertText, so the tests look both at the bytes and at where
// the cursor ends. AnsiToOem supplies the glyph code for a text byte; the last tests check it
// alone and then through drawing.
struct TextOutput : ::testing::Test, BareInstrument {
  uint8_t At(int column, int page) const { return panel.DisplayRam[page * 128 + column]; }
  // Columns of `page` holding anything, as [first, last]; {-1, -1} when the page is blank.
  std::pair<int, int> InkSpan(int page) const {
    int first = -1, last = -1;
    for (int c = 0; c < 128; ++c)
      if (At(c, page)) {
        if (first < 0) first = c;
        last = c;
      }
    return {first, last};
  }
};

TEST_F(TextOutput, ColumnWriterWrapsOnItsPageInvertsAndClearScreenKeepsTheCursor) {
  SetCursor(ins, 0, 3);
  PutColumns(ins, 0x81, 128);
  EXPECT_EQ(ins.LcdColumn, 0);
  EXPECT_EQ(ins.LcdPage, 3);
  EXPECT_EQ(panel.DisplayRam[130], 0);  // page 1 untouched
  ins.InvertText = true;
  // Inversion acts when a column is written: 0x00 lands as 0xFF over the earlier 0x81.
  PutColumn(ins, 0x00);
  EXPECT_EQ(At(0, 3), 0xFF);

  SetCursor(ins, 50, 6);
  ClearScreen(ins);
  EXPECT_EQ(std::count(panel.DisplayRam.begin(), panel.DisplayRam.end(), 0), 1024);
  EXPECT_EQ(ins.LcdColumn, 50);
  EXPECT_EQ(ins.LcdPage, 6);
  // ClearScreen also ends inversion, so a highlight has to be switched on after it.
  EXPECT_FALSE(ins.InvertText);
}

TEST_F(TextOutput, GlyphIsABlankColumnThenFiveFontColumnsWrappingOnThePage) {
  SetCursor(ins, 125, 4);
  EXPECT_EQ(PutChar(ins, 'A'), 'A');
  // The cell starts three columns before the edge, so its second half lands at columns 0..2 of the
  // same page.
  const int columns[6] = {125, 126, 127, 0, 1, 2};
  EXPECT_EQ(At(125, 4), 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(At(columns[k + 1], 4), Font5x7['A' * 5 + k]);
  EXPECT_EQ(ins.LcdColumn, 3);
  EXPECT_EQ(InkSpan(5).first, -1);

  ins.InvertText = true;
  SetCursor(ins, 10, 0);
  PutGlyph(ins, 0x18);
  EXPECT_EQ(At(10, 0), 0xFF);
  // Column 13 is the third font column, 0x7F in this glyph.
  EXPECT_EQ(At(13, 0), static_cast<uint8_t>(~0x7F));
}

TEST_F(TextOutput, CentringArithmetic) {
  struct Case { const char* text; int start, next; };
  // A text of n characters starts at 64 - 3n and leaves the cursor 6n further, modulo 128. For n =
  // 22 the start is -2, hence 126, and 126 + 132 = 258 leaves the cursor at 2.
  const Case cases[] = {
      {"Выход"_cp, 49, 79},                   // 5 characters: columns 49..78
      {"", 64, 64},                           // nothing written
      {"123456789012345678901", 1, 127},      // 21 characters: columns 1..126
      {"1234567890123456789012", 126, 2},     // 22 characters start at 126 and wrap on the page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strlen(c.text));
    ClearScreen(ins);
    PutCentred(ins, 2, c.text);
    EXPECT_EQ(ins.LcdColumn, c.next);
    EXPECT_EQ(ins.LcdPage, 2);
    if (!*c.text) {
      EXPECT_EQ(InkSpan(2).first, -1);
    }
  }
  ClearScreen(ins);
  PutCentred(ins, 2, "Выход"_cp);
  EXPECT_EQ(InkSpan(2), std::make_pair(50, 78));  // each glyph's first column is the blank one
}

TEST_F(TextOutput, LanguagePicksTheTextOfAPair) {
  const TextPair exit{"Выход"_cp, "Exit"};
  PutCentred(ins, 0, exit);
  EXPECT_EQ(ins.LcdColumn, 79);
  ins.Language = 1;
  PutAt(ins, 0, 1, exit);
  // Four characters of six columns; the Russian text would end at 30.
  EXPECT_EQ(ins.LcdColumn, 24);
  EXPECT_STREQ(Pick(ins, exit), "Exit");
}

TEST_F(TextOutput, FormattedTextIsCutAtTwentyOneCharacters) {
  SetCursor(ins, 0, 1);
  EXPECT_EQ(PutFormatted(ins, "%3d", 7), 3);
  EXPECT_EQ(ins.LcdColumn, 18);
  EXPECT_STREQ(ins.FormatBuffer, "  7");
  EXPECT_EQ(InkSpan(1).first, 13);  // only the digit has ink

  SetCursor(ins, 0, 2);
  // The label and = already make 21 characters, so the number is dropped, and the count returned
  // is what was kept, not the full length of 27.
  EXPECT_EQ(PutFormatted(ins, "%s=%+5.1f%%", "a long label of text", 12.5), 21);
  EXPECT_STREQ(ins.FormatBuffer, "a long label of text=");
  EXPECT_EQ(ins.LcdColumn, 126);
}

TEST_F(TextOutput, ClearToEndOfLineBlanksTheRestOfThePage) {
  PutColumns(ins, 0xFF, 128);
  SetCursor(ins, 120, 0);
  ClearToEndOfLine(ins);
  EXPECT_EQ(ins.LcdColumn, 0);
  EXPECT_EQ(InkSpan(0), std::make_pair(0, 119));

  // When inverted, the cleared columns are dark, which extends a highlight to the edge.
  ins.InvertText = true;
  SetCursor(ins, 0, 1);
  ClearToEndOfLine(ins);
  EXPECT_EQ(InkSpan(1), std::make_pair(0, 127));
}

TEST_F(TextOutput, BitmapIsStoredRowByRow) {
  const uint8_t data[] = {1, 2, 3, 4, 5, 6};
  PutBitmap(ins, data, 0x1D03, 0x0000);
  EXPECT_EQ(std::count(panel.DisplayRam.begin(), panel.DisplayRam.end(), 0), 1024);

  // High byte first: 0x1D03 is column 29, page 3, and 0x0102 is one column by two pages.
  PutBitmap(ins, data, 0x1D03, 0x0102);  // one column on each of two pages
  EXPECT_EQ(At(29, 3), 1);
  EXPECT_EQ(At(29, 4), 2);
  EXPECT_EQ(At(30, 3), 0);

  PutBitmap(ins, data, 0x7E06, 0x0302);  // 3 columns x 2 pages from column 126, page 6
  const int expected[2][3] = {{1, 2, 3}, {4, 5, 6}};
  const int columns[3] = {126, 127, 0};
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(At(columns[k], 6 + row), expected[row][k]);
}

TEST(AnsiToOem, CyrillicLettersAndEveryOtherCharacter) {
  for (int c = 0; c < 0x80; ++c) EXPECT_EQ(AnsiToOem(static_cast<uint8_t>(c)), c);
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(AnsiToOem(static_cast<uint8_t>(0xC0 + k)), 0x80 + k);  // А..Я
    // The small letters are split: п ends at 0xAF and р goes on at 0xE0.
    EXPECT_EQ(AnsiToOem(static_cast<uint8_t>(0xE0 + k)), k < 16 ? 0xA0 + k : 0xE0 + k - 16);  // а..я
  }
  const std::pair<const char*, int> others[] = {
      {"Ё"_cp, 0xF0}, {"ё"_cp, 0xF1}, {"Є"_cp, 0xF2}, {"є"_cp, 0xF3}, {"Ї"_cp, 0xF4}, {"ї"_cp, 0xF5},
      {"Ў"_cp, 0xF6}, {"ў"_cp, 0xF7}, {"°"_cp, 0xF8}, {"·"_cp, 0xFA}, {"№"_cp, 0xFC}, {"¤"_cp, 0xFD},
      {"\u00A0"_cp, 0xFF}, {"«"_cp, '<'}, {"—"_cp, '-'}, {"€"_cp, '?'}};
  for (const auto& [ansi, oem] : others) EXPECT_EQ(AnsiToOem(static_cast<uint8_t>(*ansi)), oem) << oem;
}

TEST_F(TextOutput, SmallYoDrawsTheSmallOneAndCapitalYoNothing) {
  PutAt(ins, 0, 0, "ё"_cp);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(At(1 + k, 0), Font5x7[0xF1 * 5 + k]);
  // Ё maps to 0xF0, a blank glyph, but still takes its six columns.
  PutAt(ins, 0, 1, "Ё"_cp);
  EXPECT_EQ(InkSpan(1).first, -1);
  EXPECT_EQ(ins.LcdColumn, 6);
}

}  // namespace
}  // namespace varek
