// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the display back as text, for tests and the headless simulator: every page of DisplayRam
// becomes one UTF-8 row by recognising the font's glyphs at any column, normal or inverted.
//
// How a row reads:
// - A glyph cell is a blank column followed by the glyph's five columns (all inverted for
//   highlighted text), found at any start column. Blank glyphs are not cells: they read as gaps.
// - Gaps of blank columns between things read as spaces, one per six columns (rounded); blanks
//   before the first and after the last thing are dropped.
// - Highlighted (inverted) text is wrapped in [ ]: "[Выход]". Dark columns around it are its
//   background and count as gaps outside the brackets; dark columns between its characters count
//   as spaces inside. A dark area with no text reads as "[ ]" (an inverted blank), with one space
//   per six columns.
// - Columns that are neither blank, dark, nor part of a glyph (graphics) read as "▒", one per six
//   columns started.
// - Characters read as themselves (ASCII, Cyrillic); the special glyphs read as symbols:
//   0x0B ⌛, batteries 0x0C-0x11 █ ▇ ▆ ▅ ▃ ▁, 0x12 ↕, scroll-bar pieces 0x13 ▀, 0x14 ▄, 0x15 ░,
//   0x16 ⎍ (probe pulse), 0x17 ↨, 0x18 ↑, 0x19 ↓, 0x1A →, 0x1B ←, 0x1C ⍁, 0x1D ♂, 0x1E ∿, 0x1F ⊓,
//   0x7F ⌂, 0xF1 ¹, 0xF2 ², 0xF3 ¹◢, 0xF4 ²◢, 0xF5 ¹▕, 0xF6 ²▕, 0xF7 ¹⁻, 0xF8 ²⁻, 0xF9 ᴨ, 0xFD ℨ,
//   0xFE µ.
// - Look-alikes: Latin and Cyrillic A B C E H K M O P T X a c e o p x y / А В С Е Н К М О Р Т Х
//   а с е о р х у are drawn alike. In a word (adjacent cells) that has an unmistakably Cyrillic letter
//   they read Cyrillic, otherwise Latin. Compare texts through FoldAlike, which folds them to Latin.
//   The font draws ё as the small 1 (0xF1): in such a word it reads ё, elsewhere ¹; FoldAlike folds
//   ё to ¹. (Ё draws nothing and reads as a gap.)
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varek {

class Panel;

using DisplayMemory = std::array<uint8_t, 1024>;

// A copy of the display memory taken under DisplayLock.
DisplayMemory CopyDisplay(Panel& panel);

// One glyph found on a page.
struct LcdCell {
  uint8_t column;  // the blank column before the glyph
  uint8_t glyph;   // CP866 code (of the Latin one for look-alikes)
  bool inverted;
};

// The glyph cells of a page, left to right.
std::vector<LcdCell> FindCells(const DisplayMemory& ram, uint8_t page);

// One page as text, by the rules above.
std::string ReadRow(const DisplayMemory& ram, uint8_t page);

// How one glyph code reads (UTF-8); empty for the blank glyphs.
std::string GlyphText(uint8_t code);

// `text` (UTF-8) as the display would read it when written with PutAt: each character the CP1251 code
// page has becomes the reading of its glyph (look-alikes fold to Latin, blank glyphs to a space);
// the reader's symbols and characters outside CP1251 stay. Apply it to both sides of a comparison.
// (So "µ" stays the micro sign, glyph 0xFE, although PutChar of the CP1251 µ draws a 'u'.)
std::string FoldAlike(std::string_view text);

// The whole display, 64 lines of 128 characters: '#' dark, '.' clear.
std::string LcdAsciiArt(const DisplayMemory& ram);

}  // namespace varek
