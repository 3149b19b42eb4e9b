// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's editor of a count: two centred title rows and the count inverted in the middle of
// row 5, stepped by the keys within 1..255 (faster while held); KeyF takes it.
#include <cstdint>

#include "io/Text.h"

namespace varek {

struct Instrument;

uint8_t EditCount(Instrument& ins, const TextPair& title1, const TextPair& title2, uint8_t count);

}  // namespace varek
