// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Text.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Font5x7.h"

namespace varek {
namespace {

// CP866 codes of CP1251 bytes 0x80..0xBF, as the system's ANSI-to-OEM conversion gives them: the
// code of the same character where CP866 has it (Ё ё Є є Ї ї Ў ў ° · № ¤ and the no-break space),
// the OEM glyph positions of § ¶ •, a look-alike for quotes, dashes, guillemets, Ґ ґ І і Ј ј Ѕ ѕ and
// ¦, and '?' for everything CP866 cannot show.
constexpr std::array<uint8_t, 64> kOemOfAnsiHigh = {
    '?',  '?',  ',',  '?',  '"',  '?',  '?',  '?',    // 80 Ђ Ѓ ‚ ѓ „ … † ‡
    '?',  '?',  '?',  '<',  '?',  '?',  '?',  '?',    // 88 € ‰ Љ ‹ Њ Ќ Ћ Џ
    '?',  '\'', '\'', '"',  '"',  0x07, '-',  '-',    // 90 ђ ‘ ’ “ ” • – —
    '?',  '?',  '?',  '>',  '?',  '?',  '?',  '?',    // 98 (undefined) ™ љ › њ ќ ћ џ
    0xFF, 0xF6, 0xF7, 'J',  0xFD, 0x83, '|',  0x15,   // A0 nbsp Ў ў Ј ¤ Ґ ¦ §
    0xF0, 'c',  0xF2, '<',  '-',  '-',  'R',  0xF4,   // A8 Ё © Є « ¬ soft-hyphen ® Ї
    0xF8, '+',  'I',  'i',  0xA3, 'u',  0x14, 0xFA,   // B0 ° ± І і ґ µ ¶ ·
    0xF1, 0xFC, 0xF3, '>',  'j',  'S',  's',  0xF5};  // B8 ё № є » ј Ѕ ѕ ї

}  // namespace

const char* Pick(const Instrument& ins, const TextPair& text) { return ins.Language == 0 ? text.ru : text.en; }

uint8_t AnsiToOem(uint8_t ansi) {
  if (ansi < 0x80) return ansi;
  if (ansi < 0xC0) return kOemOfAnsiHigh[ansi - 0x80];
  if (ansi < 0xF0) return static_cast<uint8_t>(ansi - 0x40);  // А..п
  return static_cast<uint8_t>(ansi - 0x10);                   // р..я
}

uint8_t OemToAnsi(uint8_t oem) {
  if (oem < 0x80) return oem;
  if (oem < 0xB0) return static_cast<uint8_t>(oem + 0x40);  // А..п
  if (oem >= 0xE0 && oem < 0xF0) return static_cast<uint8_t>(oem + 0x10);  // р..я
  for (uint8_t i = 0; i < kOemOfAnsiHigh.size(); ++i)
    if (kOemOfAnsiHigh[i] == oem) return static_cast<uint8_t>(0x80 + i);
  return '?';
}

void SetCursor(Instrument& ins, uint8_t column, uint8_t page) {
  ins.LcdColumn = column % 128;
  ins.LcdPage = page % 8;
}

uint8_t PutGlyph(Instrument& ins, uint8_t oem) {
  PutColumn(ins, 0);
  for (unsigned k = 0; k < 5; ++k) PutColumn(ins, Font5x7[oem * 5u + k]);
  return oem;
}

char PutChar(Instrument& ins, char ansi) {
  PutGlyph(ins, AnsiToOem(static_cast<uint8_t>(ansi)));
  return ansi;
}

void PutAt(Instrument& ins, uint8_t column, uint8_t page, const char* text) {
  SetCursor(ins, column, page);
  for (; *text; ++text) PutChar(ins, *text);
}

void PutAt(Instrument& ins, uint8_t column, uint8_t page, const TextPair& text) {
  PutAt(ins, column, page, Pick(ins, text));
}

void PutCentred(Instrument& ins, uint8_t page, const char* text) {
  // 64 - 3n in 8 bits: a text wider than the row starts further right and wraps on its page.
  PutAt(ins, static_cast<uint8_t>(64u - 3u * std::strlen(text)), page, text);
}

void PutCentred(Instrument& ins, uint8_t page, const TextPair& text) { PutCentred(ins, page, Pick(ins, text)); }

int PutFormatted(Instrument& ins, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int produced = std::vsnprintf(ins.FormatBuffer, sizeof ins.FormatBuffer, format, args);
  va_end(args);
  if (produced < 0) {
    ins.FormatBuffer[0] = 0;
    return 0;
  }
  const int written = produced < static_cast<int>(sizeof ins.FormatBuffer) ? produced : sizeof ins.FormatBuffer - 1;
  for (int k = 0; k < written; ++k) PutChar(ins, ins.FormatBuffer[k]);
  return written;
}

void PutColumns(Instrument& ins, uint8_t byte, uint8_t count) {
  for (unsigned k = 0; k < count; ++k) PutColumn(ins, byte);
}

void ClearToEndOfLine(Instrument& ins) {
  for (unsigned column = ins.LcdColumn; column < 128; ++column) PutColumn(ins, 0);
}

void PutBitmap(Instrument& ins, const uint8_t* data, uint16_t position, uint16_t size) {
  const auto startColumn = static_cast<uint8_t>(position >> 8), firstPage = static_cast<uint8_t>(position);
  const auto columns = static_cast<uint8_t>(size >> 8), pages = static_cast<uint8_t>(size);
  for (unsigned row = 0; row < pages; ++row) {
    SetCursor(ins, startColumn, static_cast<uint8_t>(firstPage + row));
    for (unsigned k = 0; k < columns; ++k) PutColumn(ins, *data++);
  }
}

}  // namespace varek
