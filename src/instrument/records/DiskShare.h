// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace varek {

struct Instrument;

// Prints `pages` as a share of the memory's data capacity at the text cursor: " 100%" when they are
// all of it, otherwise "%4.1f%" (five characters).
void PrintDiskShare(Instrument& ins, uint8_t pages);

}  // namespace varek
