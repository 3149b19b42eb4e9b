// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text output on the LCD: eight rows of at most 21 characters, 6 columns each, drawn through the
// 5 x 7 font by the characters' CP866 codes. Every operation ends in PutColumn.
#include <cstdint>

#include "io/Cp1251.h"

namespace varek {

struct Instrument;

// Every text of the instrument exists in Russian (CP1251) and English; Language picks one.
struct TextPair {
  const char* ru;
  const char* en;
};

// The string of `text` for the instrument's current Language.
const char* Pick(const Instrument& ins, const TextPair& text);

// The CP866 (OEM) code of a CP1251 (ANSI) character, as the standard conversion gives it.
uint8_t AnsiToOem(uint8_t ansi);
// The CP1251 (ANSI) character of a CP866 (OEM) code: the inverse of AnsiToOem for every code that
// some character converts to exactly, '?' for the codes no character gives (box drawing and the like).
uint8_t OemToAnsi(uint8_t oem);

void SetCursor(Instrument& ins, uint8_t column, uint8_t page);  // column mod 128, page mod 8
uint8_t PutGlyph(Instrument& ins, uint8_t oem);                  // blank column, then the 5 glyph columns
char PutChar(Instrument& ins, char ansi);                        // AnsiToOem, then PutGlyph
void PutCentred(Instrument& ins, uint8_t page, const char* text);
void PutCentred(Instrument& ins, uint8_t page, const TextPair& text);
void PutAt(Instrument& ins, uint8_t column, uint8_t page, const char* text);
void PutAt(Instrument& ins, uint8_t column, uint8_t page, const TextPair& text);
// printf-style into FormatBuffer, then written at the cursor; returns the characters written. A
// result longer than 21 characters is cut at 21: nothing is written past FormatBuffer.
int PutFormatted(Instrument& ins, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PutColumns(Instrument& ins, uint8_t byte, uint8_t count);
void ClearToEndOfLine(Instrument& ins);
// A block picture stored row by row: position = start column << 8 | first page,
// size = columns per row << 8 | pages.
void PutBitmap(Instrument& ins, const uint8_t* data, uint16_t position, uint16_t size);

}  // namespace varek
