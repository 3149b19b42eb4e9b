// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last state recorded at an orderly shutdown, and the power-on choice between it and the user set.
#include <cstdint>

namespace varek {

struct Instrument;

// Records the live parameters, the parameters from before the current display mode, the display
// mode and the second-trace shifts in the root page and commits it; a failed write is reported.
// Nothing without mounted memory. The live parameters end as those from before the display mode.
void RecordLastState(Instrument& ins);

// Loads the user set or, when the root page asks for it and `force` is clear, resumes the last
// state; the built-in defaults without mounted memory. True when the display mode recorded at
// shutdown showed a stored trace or the two inputs (1 to 5, 23, 24), whichever was loaded.
bool PowerOnRestore(Instrument& ins, bool force);

}  // namespace varek
