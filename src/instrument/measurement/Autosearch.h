// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The automatic search for the end of the line (or a break or short).
#include <cstdint>

#include "measurement/SettledAcquisition.h"

namespace varek {

struct Instrument;

// The last column of the screen the end's front may take: the columns after it stay for the
// reflection itself.
inline constexpr uint8_t kLastEndColumn = 124;

// Searches the line range by range from the shortest, each screen at its own pulse width and
// averaged as far as its noise needs, for the end: the farthest reflection that stands clearly above
// the noise and the line at rest, and reaches a share of the strongest, at a range that resolves it
// from what comes before it. Found beyond 4096 units after the pulse: Range (the shortest that
// shows the end's front by column kLastEndColumn and resolves it), Gain and the cursors are set for
// it (the measuring cursor on the last column before the front) and stay in force. Otherwise the
// parameters come back and the function returns true (failed). It waits only through the
// acquisitions.
bool SearchLineEnd(Instrument& ins, const SearchSampler& sampler = kInstrumentSampler);
// The shortest range from 13 to 24 that shows `position` by column kLastEndColumn (24 beyond).
uint8_t RangeShowing(uint32_t position);
// SearchLineEnd, and "End is not found!" until KeyF when it fails.
void Autosearch(Instrument& ins);

}  // namespace varek
