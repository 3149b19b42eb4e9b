// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <png.h>

#include <functional>
#include <set>
#include <string>

#include "io/Display.h"
#include "io/Font5x7.h"
#include "io/LcdImage.h"
#include "io/Text.h"
#include "support/BareInstrument.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::BareInstrument;
using test::Reads;
using test::Row;

// Draws text and glyphs into display memory and checks the reader that turns the dots back into
// characters, then the text-art and PNG views of the same memory. The reader has only dots to go
// by, so letters with equal glyphs are told apart by the rest of their word, and FoldAlike brings
// both sides of a comparison to one spelling where that is not enough. Highlighted text reads back
// in square brackets.
struct LcdReading : ::testing::Test, BareInstrument {};

// Every character of the instrument's texts that draws something: ASCII, the arrows and other
// special glyphs below 0x20, and every CP1251 character above 0x7F.
std::vector<std::string> DrawnTextsOf21() {
  std::string all;
  for (int ansi = 0x0B; ansi < 256; ++ansi) {
    if (ansi == 0x98 || ansi == 0xB5) continue;  // no character; µ, which reads as the micro glyph
    // The texts hold CP1251 codes while the font is indexed by OEM codes, so the ink is looked up
    // after conversion.
    const uint8_t oem = AnsiToOem(static_cast<uint8_t>(ansi));
    uint8_t ink = 0;
    for (int k = 0; k < 5; ++k) ink |= Font5x7[oem * 5 + k];
    if (ink) all += static_cast<char>(ansi);
  }
  std::vector<std::string> texts;
  // 21 characters of six columns take 126 of the 128 columns; the last text may be shorter.
  for (std::size_t at = 0; at < all.size(); at += 21) texts.push_back(all.substr(at, 21));
  return texts;
}

TEST_F(LcdReading, EveryCharacterReadsBackAtEveryColumnNormalAndInverted) {
  const std::vector<std::string> texts = DrawnTextsOf21();
  // Nine texts mean at least 169 characters, since eight hold only 168; an empty list would let
  // the loops pass unchecked.
  ASSERT_GE(texts.size(), 9u);
  for (const std::string& text : texts) {
    const std::string expected = FoldAlike(Cp1251ToUtf8(text));
    // A full text fits at columns 0, 1 and 2 only; a shorter one is tried at more offsets.
    for (int column = 0; column + 6 * static_cast<int>(text.size()) <= 128; ++column) {
      for (bool inverted : {false, true}) {
        ClearScreen(ins);
        // Set after ClearScreen, which turns InvertText off.
        ins.InvertText = inverted;
        PutAt(ins, static_cast<uint8_t>(column), 3, text.c_str());
        ASSERT_EQ(FoldAlike(Row(ins, 3)), inverted ? "[" + expected + "]" : expected)
            << "column " << column << "\n" << test::Art(panel);
        ASSERT_EQ(test::Row(ins, 2), "");
      }
    }
  }
}

TEST_F(LcdReading, RussianWordsReadCyrillicAndOnlyDocumentedLettersAreAlike) {
  PutCentred(ins, 2, "Выход"_cp);
  PutAt(ins, 0, 3, "Exit ОКНО"_cp);
  EXPECT_EQ(Row(ins, 2), "Выход");
  // Five characters start at 64 - 3 * 5 = 49, the blank first column of the cell included.
  EXPECT_EQ(FindCells(CopyDisplay(panel), 2).front().column, 49);
  // О, К and Н have the same dots as O, K and H, and nothing else in the word marks it as
  // Cyrillic, unlike the ы and д of Выход.
  EXPECT_EQ(Row(ins, 3), "Exit OKHO");
  EXPECT_THAT(Row(ins, 3), Reads("Exit ОКНО"));

  const std::string alike = "ABCEHKMOPTXacehkmopxyАВСЕНКМОРТХасеорху";
  std::set<std::pair<int, int>> pairs;
  for (int a = 0; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b)
      if (std::equal(&Font5x7[a * 5], &Font5x7[a * 5 + 5], &Font5x7[b * 5]) &&
          std::any_of(&Font5x7[a * 5], &Font5x7[a * 5 + 5], [](uint8_t c) { return c != 0; }))
        pairs.insert({a, b});
  EXPECT_EQ(pairs.size(), 18u);
  for (const auto& [latin, cyrillic] : pairs) {
    // The lower code comes first in a pair, so each pair is an ASCII character with its Cyrillic
    // double, and no two Cyrillic letters share a glyph.
    EXPECT_LT(latin, 0x80);
    EXPECT_EQ(FoldAlike(GlyphText(static_cast<uint8_t>(cyrillic))), GlyphText(static_cast<uint8_t>(latin)));
  }
}

// Every letter the instrument writes and its font draws reads back as itself, not merely as a
// look-alike: Cyrillic ones in a Russian word, Latin ones in an English word, normal and inverted.
TEST_F(LcdReading, EveryLetterTheFontDrawsReadsAsThatLetter) {
  int letters = 0;
  for (int ansi = 0x41; ansi < 256; ++ansi) {
    const char32_t cp = Cp1251ToUnicode(static_cast<uint8_t>(ansi));
    const bool latin = (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z');
    const bool cyrillic = (cp >= 0x0410 && cp <= 0x044F) || cp == 0x0401 || cp == 0x0451;
    const uint8_t oem = AnsiToOem(static_cast<uint8_t>(ansi));
    if ((!latin && !cyrillic) || std::all_of(&Font5x7[oem * 5], &Font5x7[oem * 5 + 5], [](uint8_t c) { return c == 0; }))
      continue;
    ++letters;
    // A lone letter may be ambiguous; the W or Ж before it, found in one alphabet only, settles
    // which one is meant.
    const std::string written = std::string(latin ? "W" : "Ж"_cp) + static_cast<char>(ansi);
    const std::string word = Cp1251ToUtf8(written);
    for (bool inverted : {false, true}) {
      ClearScreen(ins);
      ins.InvertText = inverted;
      PutAt(ins, 10, 4, written.c_str());
      EXPECT_EQ(Row(ins, 4), inverted ? "[" + word + "]" : word) << "CP1251 " << ansi;
    }
  }
  EXPECT_EQ(letters, 2 * 26 + 64 + 1);  // Ё draws nothing
  ins.InvertText = false;
  PutAt(ins, 0, 5, "Файл памяти заменён"_cp);
  EXPECT_EQ(Row(ins, 5), "Файл памяти заменён");
}

TEST_F(LcdReading, RowConventions) {
  struct Case {
    const char* name;
    std::function<void(Instrument&)> draw;
    std::string row;
  };
  // Да ends before column 18 and Нет starts at 66, so the 48 columns between them read as eight
  // spaces; the blank cell before Да is dropped.
  const Case cases[] = {
      {"gaps become spaces", [](Instrument& i) { PutAt(i, 6, 0, "Да"_cp), PutAt(i, 66, 0, "Нет"_cp); }, "Да        Нет"},
      {"highlight with its background",
       [](Instrument& i) { i.InvertText = true, PutAt(i, 0, 0, "  Выход"_cp), ClearToEndOfLine(i); }, "[Выход]"},
      {"highlight after plain text",
       [](Instrument& i) { PutAt(i, 0, 0, "Offset \x18\x19:"), i.InvertText = true, PutAt(i, 60, 0, " 12.5% "); },
       "Offset ↑↓: [12.5%]"},
      {"highlighted blank in a word",
       [](Instrument& i) { PutAt(i, 0, 0, "AB"), i.InvertText = true, PutChar(i, ' '), i.InvertText = false, PutChar(i, 'C'); },
       "AB[ ]C"},
      {"highlight spanning words", [](Instrument& i) { i.InvertText = true, PutAt(i, 10, 0, "Да Нет"_cp); }, "[Да Нет]"},
      {"graphics", [](Instrument& i) { PutAt(i, 0, 0, "X"), PutColumns(i, 0x08, 12); }, "X▒▒"},
      {"status glyphs", [](Instrument& i) { SetCursor(i, 100, 0), PutGlyph(i, 0xF5), PutGlyph(i, 0xF9), PutGlyph(i, 0x16); }, "¹▕ᴨ⎍"},
      {"scroll bar and batteries", [](Instrument& i) { for (int g : {0x13, 0x14, 0x15, 0x0C, 0x11}) PutGlyph(i, static_cast<uint8_t>(g)); }, "▀▄░█▁"},
  };
  for (const Case& c : cases) {
    ClearScreen(ins);
    // ClearScreen leaves the cursor where it was, and some cases draw without placing it.
    SetCursor(ins, 0, 0);
    c.draw(ins);
    EXPECT_EQ(Row(ins, 0), c.row) << c.name << "\n" << test::Art(panel);
  }
}

TEST_F(LcdReading, ArtAndPictureShowEachDotInTheLcdColours) {
  panel.DisplayRam[130] = 0x81;  // column 2 of page 1: dots (2, 8) and (2, 15)
  const std::string art = LcdAsciiArt(panel.DisplayRam);
  // 64 lines of 128 dots, each ended by one more character, so dot (x, y) is at y * 129 + x.
  ASSERT_EQ(art.size(), 64u * 129u);
  EXPECT_EQ(std::count(art.begin(), art.end(), '#'), 2);
  EXPECT_EQ(art[8 * 129 + 2], '#');
  EXPECT_EQ(art[15 * 129 + 2], '#');

  for (bool backlight : {true, false}) {
    const std::string path = ::testing::TempDir() + "lcd_reader_test.png";
    // True means failure, as the missing folder below shows.
    ASSERT_FALSE(WriteLcdPng(panel.DisplayRam, backlight, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format must be chosen before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 256u);
    ASSERT_EQ(image.height, 128u);
    auto pixel = [&](int x, int y) {
      const uint8_t* p = &rgb[(y * 256 + x) * 3];
      return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> background = backlight ? std::vector<int>{192, 224, 0} : std::vector<int>{96, 160, 128};
    // Each dot covers 2 x 2 pixels: dot (2, 8) fills x 4..5 and y 16..17, dot (2, 15) the same x
    // at y 30..31.
    for (auto [x, y] : {std::pair{4, 16}, {5, 17}, {4, 30}, {5, 31}}) EXPECT_EQ(pixel(x, y), (std::vector<int>{0, 0, 0}));
    for (auto [x, y] : {std::pair{6, 16}, {4, 18}, {0, 0}, {255, 127}}) EXPECT_EQ(pixel(x, y), background);
  }
  EXPECT_TRUE(WriteLcdPng(panel.DisplayRam, true, ::testing::TempDir() + "no/such/folder.png"));
}

}  // namespace
}  // namespace varek
