#pragma once
// Resuming the state recorded at the last orderly shutdown: the parameters from before the recorded
// display mode become the backup, the parameters at shutdown become live, and the recorded display
// mode is entered again. Each display mode that can be re-entered has a row in the resume table of
// ResumeLastState.cpp: a function that runs with the shutdown parameters already live and the
// backup in SavedParameters.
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
