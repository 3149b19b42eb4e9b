// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// "Read error!" centred on row 2 of a cleared screen, until KeyF.
void ShowReadError(Instrument& ins);

}  // namespace varek
