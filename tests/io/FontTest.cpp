// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "io/Font5x7.h"

namespace varek {
namespace {

// Compares the font table, five column bytes per code, with the expected dots. The special glyphs
// are matched byte for byte through GlyphHex, and the remaining codes are sorted into blank ones
// and text, which are judged by the OR of their five columns. Between them the two tests cover
// each of the 256 codes.
std::string GlyphHex(int code) {
  std::string out;
  // Room for the space, two hex digits and the terminating zero.
  char part[4];
  for (int k = 0; k < 5; ++k) {
    std::snprintf(part, sizeof part, k ? " %02X" : "%02X", Font5x7[code * 5 + k]);
    out += part;
  }
  return out;
}

TEST(Font5x7, SpecialGlyphsAreTheInstrumentsOwn) {
  const std::pair<int, const char*> table[] = {
      {0x0B, "63 55 49 55 63"}, {0x0C, "FE FF FF FE 00"}, {0x0D, "FE FB FB FE 00"}, {0x0E, "FE F3 F3 FE 00"},
      {0x0F, "FE E3 E3 FE 00"}, {0x10, "FE C3 C3 FE 00"}, {0x11, "FE 83 83 FE 00"}, {0x12, "14 22 7F 22 14"},
      {0x13, "00 0F AF 5F 0F"}, {0x14, "00 F0 FA F5 F0"}, {0x15, "00 00 AA 55 00"}, {0x16, "04 07 01 07 04"},
      {0x17, "54 62 7F 62 54"}, {0x18, "04 02 7F 02 04"}, {0x19, "10 20 7F 20 10"}, {0x1A, "08 08 2A 1C 08"},
      {0x1B, "08 1C 2A 08 08"}, {0x1C, "04 87 C1 A7 94"}, {0x1D, "3A 44 3A 01 02"}, {0x1E, "06 01 3A 42 21"},
      {0x1F, "04 E7 21 E7 04"}, {0x7F, "60 58 46 58 60"}, {0xF1, "12 1F 10 00 00"}, {0xF2, "19 15 13 00 00"},
      {0xF3, "12 9F D0 E0 F0"}, {0xF4, "19 95 D3 E0 F0"}, {0xF5, "12 1F 10 00 30"}, {0xF6, "19 15 13 00 30"},
      {0xF7, "12 1F 10 04 04"}, {0xF8, "19 15 13 04 04"}, {0xF9, "1F 01 1F 00 00"}, {0xFD, "04 97 D1 B7 04"},
      {0xFE, "C0 3C 40 20 7C"}};
  for (const auto& [code, bytes] : table) EXPECT_EQ(GlyphHex(code), bytes) << std::hex << code;
}

TEST(Font5x7, BlankCodesAreBlankAndTextKeepsOffTheRowEdges) {
  for (int code = 0; code < 256; ++code) {
    const bool blank = code <= 0x0A || code == 0x20 || (code >= 0xB0 && code <= 0xDF) || code == 0xF0 ||
                       (code >= 0xFA && code <= 0xFC) || code == 0xFF;
    const bool text = (code >= 0x21 && code <= 0x7E) || (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xEF);
    // Bit 0 is the top dot of a column and bit 7 the bottom one, so the OR tells which rows the
    // glyph touches anywhere.
    uint8_t ink = 0;
    for (int k = 0; k < 5; ++k) ink |= Font5x7[code * 5 + k];
    if (blank) {
      EXPECT_EQ(ink, 0) << std::hex << code;
    }
    if (!text) continue;
    EXPECT_NE(ink, 0) << std::hex << code;
    const std::string row0 = "{|}", row7 = ",;";
    // Д, Ц, Щ, д, ц and щ, whose tails reach the bottom row.
    const bool cyrillicTail = code == 0x84 || code == 0x96 || code == 0x99 || code == 0xA4 || code == 0xE6 || code == 0xE9;
    // Tested both ways: { and | must touch the top row, and no other text glyph may.
    EXPECT_EQ((ink & 0x01) != 0, row0.find(static_cast<char>(code)) != std::string::npos) << std::hex << code;
    EXPECT_EQ((ink & 0x80) != 0, row7.find(static_cast<char>(code)) != std::string::npos || cyrillicTail) << std::hex << code;
  }
}

}  // namespace
}  // namespace varek
