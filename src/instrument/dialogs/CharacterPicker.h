// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// Picks one character of the name alphabet drawn on pages 0..3: the cursor starts on `current` (on
// the first cell when the alphabet lacks it), the step keys move it cyclically over the 80 cells,
// both keys pressed together jump one alphabet row down (from the last row back to the first), KeyF
// returns the character under it.
char CharacterPicker(Instrument& ins, char current);

}  // namespace varek
