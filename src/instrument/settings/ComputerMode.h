// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace varek {

struct Instrument;

// The mode of working with a computer. There is no computer link, so the mode shows its message
// until the operator confirms leaving it.
void ComputerMode(Instrument& ins);

}  // namespace varek
