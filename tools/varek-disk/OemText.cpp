/*
 * Turns CP866 text into UTF-8 byte by byte: each byte is mapped to a code point, which is then
 * appended as one or two bytes.
 */
#include "OemText.h"

#include <cstdint>

namespace varek {

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  // Two bytes reach up to 0x7FF, enough for a mapping that ends at 0x451: 0x0410 becomes D0 90.
  out += static_cast<char>(0xC0 | (cp >> 6));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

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
  for (size_t i = 0; i < count; ++i) AppendUtf8(out, OemToUnicode(static_cast<uint8_t>(text[i])));
  return out;
}

}  // namespace varek
