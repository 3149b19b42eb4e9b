#pragma once
// The automatic search for the end of the line (or a break or short).
#include <cstdint>

namespace varek {

struct Instrument;

// Searches the line from far to near at three ranges and keeps the strongest reflection found.
// Found beyond 4096 units after the pulse: Range, Gain and the cursors are set for it (the measuring
// cursor on the last quiet point before the reflection) and stay in force. Otherwise the parameters
// come back and the function returns true (failed). It never waits.
bool SearchLineEnd(Instrument& ins);
// The shortest range from 13 to 24 whose full length 2^Range reaches `position` (13 when none of the
// shorter ones does, 24 beyond).
uint8_t RangeReaching(uint32_t position);
// SearchLineEnd, and "End is not found!" until KeyF when it fails.
void Autosearch(Instrument& ins);

}  // namespace varek
