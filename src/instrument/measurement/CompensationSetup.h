// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The set-up of the attenuation compensation from the two cursors of the live trace.
#include <cstdint>

namespace varek {

struct Instrument;

// Asks whether to (re)adjust and whether the cursors stand right: the zero cursor on a near
// reflection, the measuring cursor on a weaker copy further away. From their amplitudes it sets
// CompensationStart and CompensationCoefficient and switches the compensation on. True when the
// mode menu should close, false to show it again.
bool CompensationSetup(Instrument& ins);

}  // namespace varek
