// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's column writer: one column byte at the display cursor, painted at once.
#include <cstdint>

namespace varek {

struct Instrument;

// Writes one column byte at (LcdColumn, LcdPage), inverted while InvertText is set, and advances the
// column modulo 128 on the same page.
void PutColumn(Instrument& ins, uint8_t byte);

// Blanks the display memory; the cursor stays where it is and InvertText is cleared.
void ClearScreen(Instrument& ins);

}  // namespace varek
