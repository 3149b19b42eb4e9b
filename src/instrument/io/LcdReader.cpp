// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/LcdReader.h"

#include <mutex>
#include <set>
#include <unordered_map>

#include "io/Cp1251.h"
#include "io/Font5x7.h"
#include "io/Panel.h"
#include "io/Text.h"

namespace varek {
namespace {

// Turns pages of display memory back into text by matching columns against the font. Parse splits
// a page's 128 columns into glyph cells, blanks, dark columns and ink; Pieces joins them into
// readable runs, with CellTexts settling the alphabet of each word, and ReadRow spaces the runs
// out. FoldAlike puts ordinary strings through the same glyph index, so that both sides of a
// comparison treat look-alikes alike. The index is built on first use and does not change
// afterwards.
constexpr uint8_t kDark = 0xFF;
// The status line's small 1, which is also how the font draws ё (CP866 0xF1).
constexpr uint8_t kSmallOne = 0xF1;

// Decodes one UTF-8 character at `at` (advancing it); a stray byte reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // A sequence cut off by the end of the text also yields its lead byte alone, so the reads below
  // stay inside the text.
  if (extra == 0 || at + extra > text.size()) return lead;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes.
  char32_t cp = lead & (0x3Fu >> extra);
  for (std::size_t k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  return cp;
}

// Packs five columns into 40 bits, the first column highest. Inverted columns are complemented
// first, so highlighted text finds the same entry as normal text, and a blank drawing has key 0.
uint64_t Key(const uint8_t* columns, bool inverted) {
  uint64_t key = 0;
  for (int k = 0; k < 5; ++k) key = key << 8 | static_cast<uint8_t>(inverted ? ~columns[k] : columns[k]);
  return key;
}

bool IsCyrillic(uint8_t code) { return (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xEF); }

// The font seen from the reader: glyph by drawing, and the look-alike pairs.
struct GlyphIndex {
  std::unordered_map<uint64_t, uint8_t> byDrawing;  // the lowest code of each non-blank drawing
  std::array<uint8_t, 256> canonical{};            // code -> lowest code drawn alike
  std::array<uint8_t, 256> cyrillicTwin{};         // canonical code -> its Cyrillic look-alike, or itself
  std::set<std::string> symbols;                    // how the special glyphs read

  GlyphIndex() {
    for (int code = 0; code < 256; ++code) {
      const uint64_t key = Key(&Font5x7[code * 5], false);
      // Codes come in ascending order and emplace keeps an existing entry, so the lowest code owns
      // each drawing.
      const auto [entry, added] = byDrawing.emplace(key, static_cast<uint8_t>(code));
      canonical[code] = entry->second;
      cyrillicTwin[code] = static_cast<uint8_t>(code);
      if (!added && IsCyrillic(static_cast<uint8_t>(code))) cyrillicTwin[entry->second] = static_cast<uint8_t>(code);
      if (code < 0x20 || code == 0x7F || code >= 0xF0) symbols.insert(GlyphText(static_cast<uint8_t>(code)));
    }
    // Erased only after the loop, so blank codes still get a canonical code; left in, every empty
    // stretch of six columns would match as a cell.
    byDrawing.erase(0);
  }
  // True for a Cyrillic letter that shares its drawing with no lower code and no other Cyrillic
  // one. Parse reports the lowest code, so a look-alike arrives as its Latin code and proves
  // nothing about the word.
  bool Unmistakably(uint8_t code) const { return IsCyrillic(code) && cyrillicTwin[code] == code && canonical[code] == code; }
};

const GlyphIndex& Index() {
  static const GlyphIndex index;
  return index;
}

// Rounds to the nearest six-column cell: 2 columns give no space, 3 to 8 give one, 9 give two.
int Spaces(int columns) { return (columns + 3) / 6; }

// What each column of a page is: the parse that leaves the fewest columns unexplained, preferring
// a glyph cell where it starts earliest.
enum class Use : uint8_t { Blank, Dark, Ink, Cell };

struct PageParse {
  std::array<Use, 128> use{};
  std::vector<LcdCell> cells;
};

// Works from right to left, because the cost at a column depends on the costs one and six columns
// further on; a second pass from the left then follows the cheapest choices. The page must be
// below 8, which the callers ensure with a remainder.
PageParse Parse(const DisplayMemory& ram, uint8_t page) {
  const uint8_t* row = &ram[page * 128u];
  const GlyphIndex& index = Index();
  // The fewest ink columns from here to the right edge; entry 128 stays 0 as the end of the page.
  std::array<int, 129> cost{};
  std::array<int, 128> glyphAt{};  // matched glyph code at a column, or -1
  std::array<bool, 128> invertedAt{};
  for (int c = 127; c >= 0; --c) {
    glyphAt[c] = -1;
    const bool lead = row[c] == 0 || row[c] == kDark;
    if (lead && c + 6 <= 128) {
      const auto found = index.byDrawing.find(Key(row + c + 1, row[c] == kDark));
      if (found != index.byDrawing.end()) glyphAt[c] = found->second, invertedAt[c] = row[c] == kDark;
    }
    cost[c] = 1 + cost[c + 1];
    if (lead) cost[c] = std::min(cost[c], cost[c + 1]);
    if (glyphAt[c] >= 0) cost[c] = std::min(cost[c], cost[c + 6]);
  }
  PageParse parse;
  for (int c = 0; c < 128;) {
    // A match is taken only if it lies on a cheapest path. With cost[11] = 0 and cost[16] = 3, a
    // glyph matched at column 10 is passed over and column 10 reads as background; on a tie the
    // cell wins.
    if (glyphAt[c] >= 0 && cost[c] == cost[c + 6]) {
      parse.cells.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(glyphAt[c]), invertedAt[c]});
      for (int k = 0; k < 6; ++k) parse.use[c + k] = Use::Cell;
      c += 6;
    } else {
      const bool lead = row[c] == 0 || row[c] == kDark;
      parse.use[c] = lead && cost[c] == cost[c + 1] ? (row[c] ? Use::Dark : Use::Blank) : Use::Ink;
      ++c;
    }
  }
  return parse;
}

// Look-alikes read Cyrillic, and the small 1 ё, in a word that has an unmistakably Cyrillic letter.
std::vector<std::string> CellTexts(const std::vector<LcdCell>& cells) {
  const GlyphIndex& index = Index();
  std::vector<std::string> texts(cells.size());
  for (std::size_t first = 0; first < cells.size();) {
    // A word runs on while each cell starts six columns after the last and has the same inversion;
    // a gap or a change of highlight ends it, and the alphabet is decided afresh.
    std::size_t end = first + 1;
    while (end < cells.size() && cells[end].column == cells[end - 1].column + 6 &&
           cells[end].inverted == cells[first].inverted)
      ++end;
    bool cyrillic = false;
    for (std::size_t k = first; k < end; ++k) cyrillic = cyrillic || index.Unmistakably(cells[k].glyph);
    for (std::size_t k = first; k < end; ++k)
      texts[k] = cyrillic && cells[k].glyph == kSmallOne ? "ё"
                                                          : GlyphText(cyrillic ? index.cyrillicTwin[cells[k].glyph] : cells[k].glyph);
    first = end;
  }
  return texts;
}

// A piece of a row: columns [start, end) and how it reads.
struct Piece {
  int start, end;
  std::string text;
};

std::vector<Piece> Pieces(const PageParse& parse) {
  const std::vector<std::string> texts = CellTexts(parse.cells);
  std::vector<Piece> pieces;
  // Steps through parse.cells in time with the Cell columns, so each branch that passes a cell
  // must advance it exactly once.
  std::size_t cell = 0;
  for (int c = 0; c < 128;) {
    const Use use = parse.use[c];
    if (use == Use::Blank) {
      ++c;
    } else if (use == Use::Ink) {
      int end = c;
      while (end < 128 && parse.use[end] == Use::Ink) ++end;
      std::string text;
      // Counts each started group of six, so 7 ink columns give two marks.
      for (int k = c; k < end; k += 6) text += "▒";
      pieces.push_back({c, end, text});
      c = end;
    } else if (use == Use::Cell && !parse.cells[cell].inverted) {
      pieces.push_back({c, c + 6, texts[cell++]});
      c += 6;
    } else {
      // A highlighted area: dark columns and inverted cells without a blank column between them.
      int end = c, first = -1, last = -1;
      std::string inner;
      while (end < 128 && (parse.use[end] == Use::Dark || (parse.use[end] == Use::Cell && parse.cells[cell].inverted))) {
        if (parse.use[end] == Use::Dark) {
          ++end;
          continue;
        }
        // Only dark columns between two characters become spaces inside the brackets; those before
        // the first are left out.
        if (last >= 0) inner.append(Spaces(end - last), ' ');
        if (first < 0) first = end;
        inner += texts[cell++];
        end += 6;
        last = end;
      }
      // Appended piece by piece: GCC 12 warns of a false overlap in "[" + std::string(n, ' ').
      std::string shown(1, '[');
      if (first < 0)
        shown.append(static_cast<size_t>(std::max(1, Spaces(end - c))), ' ');
      else
        shown += inner;
      shown += ']';
      // With text, the piece covers just first to last, so the dark margins are counted by ReadRow
      // as gaps outside the brackets. Without text it covers the whole area.
      pieces.push_back(first < 0 ? Piece{c, end, shown} : Piece{first, last, shown});
      c = end;
    }
  }
  return pieces;
}

}  // namespace

DisplayMemory CopyDisplay(Panel& panel) {
  // The returned copy is made before the guard is released, so it cannot mix two states written
  // under this lock.
  std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
  return panel.DisplayRam;
}

std::vector<LcdCell> FindCells(const DisplayMemory& ram, uint8_t page) { return Parse(ram, page % 8).cells; }

std::string ReadRow(const DisplayMemory& ram, uint8_t page) {
  std::string row;
  // -1 means nothing has been read yet, which drops the blanks before the first piece.
  int previousEnd = -1;
  for (const Piece& piece : Pieces(Parse(ram, page % 8))) {
    if (previousEnd >= 0) row.append(Spaces(piece.start - previousEnd), ' ');
    row += piece.text;
    previousEnd = piece.end;
  }
  return row;
}

std::string GlyphText(uint8_t code) {
  static const std::unordered_map<int, const char*> kSymbols = {
      {0x0B, "⌛"}, {0x0C, "█"}, {0x0D, "▇"}, {0x0E, "▆"}, {0x0F, "▅"}, {0x10, "▃"}, {0x11, "▁"},
      {0x12, "↕"}, {0x13, "▀"}, {0x14, "▄"}, {0x15, "░"}, {0x16, "⎍"}, {0x17, "↨"}, {0x18, "↑"},
      {0x19, "↓"}, {0x1A, "→"}, {0x1B, "←"}, {0x1C, "⍁"}, {0x1D, "♂"}, {0x1E, "∿"}, {0x1F, "⊓"},
      {0x7F, "⌂"}, {0xF1, "¹"}, {0xF2, "²"}, {0xF3, "¹◢"}, {0xF4, "²◢"}, {0xF5, "¹▕"}, {0xF6, "²▕"},
      {0xF7, "¹⁻"}, {0xF8, "²⁻"}, {0xF9, "ᴨ"}, {0xFD, "ℨ"}, {0xFE, "µ"}};
  if (const auto symbol = kSymbols.find(code); symbol != kSymbols.end()) return symbol->second;
  if (code > 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
  // CP866 keeps its small Cyrillic letters in two ranges, so two offsets are needed: 0xAF gives
  // U+043F, and 0xE0 carries on at U+0440.
  if (code >= 0x80 && code <= 0xAF) return CodePointToUtf8(0x0410 + (code - 0x80));
  if (code >= 0xE0 && code <= 0xEF) return CodePointToUtf8(0x0440 + (code - 0xE0));
  return "";
}

std::string FoldAlike(std::string_view text) {
  const GlyphIndex& index = Index();
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t cp = NextCodePoint(text, at);
    const std::string_view original = text.substr(start, at - start);
    const int ansi = UnicodeToCp1251(cp);
    // Reader symbols are kept even when CP1251 has them, as with µ; otherwise they would be folded
    // to another glyph's reading.
    if (ansi < 0 || (cp >= 0x80 && index.symbols.contains(std::string(original)))) {
      out += original;
      continue;
    }
    // Cyrillic А, for instance, goes from CP1251 0xC0 to CP866 0x80, then to canonical 0x41, and
    // comes out as Latin A.
    const std::string glyph = GlyphText(index.canonical[AnsiToOem(static_cast<uint8_t>(ansi))]);
    out += glyph.empty() ? " " : glyph;
  }
  return out;
}

std::string LcdAsciiArt(const DisplayMemory& ram) {
  std::string art;
  // Each line takes 129 characters: 128 dots and the line break.
  art.reserve(64 * 129);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) art += (ram[(y / 8) * 128 + x] >> (y % 8)) & 1 ? '#' : '.';
    art += '\n';
  }
  return art;
}

}  // namespace varek
