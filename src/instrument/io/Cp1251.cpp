// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Cp1251.h"

namespace varek {

// Encodes code points in one to three UTF-8 bytes, enough for everything Cp1251ToUnicode returns,
// and joins them into whole texts.
std::string CodePointToUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+0410 becomes 0xD0 0x90.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // The undefined byte 0x98 adds a zero byte to the result.
  for (char c : text) out += CodePointToUtf8(Cp1251ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace varek
