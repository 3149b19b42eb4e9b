// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The factory menu's averaging counts: over realizations (whole sweeps), over samples and over bits.
// The counts change at once and reach the memory only with a saved parameter set.
#include <cstdint>

#include "io/Text.h"

namespace varek {

struct Instrument;

void AveragingMenu(Instrument& ins);
// Edits one count within 1..255 under "Averaging on" and the word naming its kind; KeyF returns it.
uint8_t AveragingEditor(Instrument& ins, const TextPair& word, uint8_t value);

}  // namespace varek
