// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit line of the name editors (trace and cable names, the serial number): 14 characters on
// row 5, then the Exit field; the position after the characters is the Exit field.
#include <cstdint>

#include "storage/StorageState.h"

namespace varek {

struct Instrument;

inline constexpr uint8_t EditLineExit = kNameLength;

// Draws the 14 characters (CP1251) with the one at `position` inverted, two blanks, and "Exit",
// inverted when `position` is EditLineExit.
void DrawEditLine(Instrument& ins, const char* characters, uint8_t position);

}  // namespace varek
