// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Power-on re-entry of the display mode recorded at shutdown, by the screen that owns the mode.

namespace varek {

struct Instrument;

// Re-enters DisplayMode, as recorded at shutdown, with the shutdown parameters live and the backup
// in SavedParameters; a mode with no row resumes nothing.
void ResumeRecordedDisplayMode(Instrument& ins);

}  // namespace varek
