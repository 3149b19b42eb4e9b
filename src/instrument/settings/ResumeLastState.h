// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resuming the state recorded at the last orderly shutdown: the parameters from before the recorded
// display mode become the backup, the parameters at shutdown become live, and the recorded display
// mode is entered again. The screens that own a display mode re-enter it: the instrument's resume
// table (core/DisplayModeResume.cpp) names a function for each, which runs with the shutdown
// parameters already live and the backup in SavedParameters.
#include <cstdint>

namespace varek {

struct Instrument;

// Rebuilds the last state from the root page and re-enters the recorded display mode; returns with
// DisplayMode 0. The language is left as it is.
void ResumeLastState(Instrument& ins);

// Helpers for the rows of the resume table.
// Reads trace record `index` (0-based) into the record buffer. On failure shows the read error and
// brings back the parameters from before the mode; true = failed, the row must end.
bool LoadResumedRecord(Instrument& ins, uint8_t index);
// The second-trace shifts recorded at shutdown.
void ResumeSecondTraceShifts(Instrument& ins);

}  // namespace varek
