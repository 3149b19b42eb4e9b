// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu's items that open a screen of their own: the measurement screen's controls step
// values, and every other item is dispatched from here, above the screens it opens.
#include <cstdint>

namespace varek {

struct Instrument;

// Opens the screen of main-menu control `item` (a ControlItem) and returns when it closes; true when
// the item opened a screen.
bool OpenMainMenuItem(Instrument& ins, uint8_t item);

}  // namespace varek
