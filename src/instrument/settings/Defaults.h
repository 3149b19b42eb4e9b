// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// The built-in parameters, used when no stored set can be loaded: Range 17, Vop 500, the measuring
// cursor at 65536, automatic pulse width (32), input 1, Russian.
void LoadDefaults(Instrument& ins);

}  // namespace varek
