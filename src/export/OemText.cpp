// SPDX-License-Identifier: GPL-3.0-or-later
#include "OemText.h"

#include <cstdint>

#include "io/Cp1251.h"

namespace varek {

namespace {

// Translates OEM bytes one by one into Unicode code points and joins them as UTF-8; stored names
// also lose their trailing spaces.
char32_t OemToUnicode(uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  if (byte >= 0x80 && byte <= 0xAF) return 0x0410 + (byte - 0x80u);  // А..п
  if (byte >= 0xE0 && byte <= 0xEF) return 0x0440 + (byte - 0xE0u);  // р..я
  if (byte == 0xF0) return 0x0401;                                    // Ё
  if (byte == 0xF1) return 0x0451;                                    // ё
  return '?';
}

}  // namespace

std::string OemToUtf8(const char* text, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += CodePointToUtf8(OemToUnicode(static_cast<uint8_t>(text[i])));
  return out;
}

std::string RecordNameUtf8(const char* name) {
  std::string out = OemToUtf8(name, kNameLength);
  // In a name of spaces only the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

}  // namespace varek
