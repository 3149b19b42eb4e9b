// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Power-on re-entry of the trace pair modes recorded at shutdown. Each runs with the shutdown
// parameters live and the parameters from before the mode in SavedParameters, and returns when the
// user leaves the mode (or at once when the stored traces cannot be shown).
namespace varek {

struct Instrument;

// Modes 2 and 4: the live trace against the stored trace recorded first.
void ResumeLiveAndMemory(Instrument& ins);
// Modes 3 and 5: the two recorded stored traces, if they still match the shutdown parameters.
void ResumeMemories(Instrument& ins);
// Modes 23 and 24: the two inputs.
void ResumeInputs(Instrument& ins);

}  // namespace varek
