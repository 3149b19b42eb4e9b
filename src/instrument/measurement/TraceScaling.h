// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From positions and sample buffers to screen columns and rows.
#include <cstdint>

namespace varek {

struct Instrument;

// A position difference in screen columns, rounded half up (also for negative x).
int32_t PositionToColumn(const Instrument& ins, int32_t x);
// Screen column (0..127) of cursor i (0 measuring, 1 zero); 192 when it is off screen.
uint8_t CursorColumnOf(const Instrument& ins, uint8_t i);
// Fills 128 screen rows (0..55) from a sample buffer: a fresh acquisition maps point i to column i;
// a record is positioned through the header of the record loaded last; `second` applies the second
// trace's shifts.
void ScaleTrace(const Instrument& ins, bool fromRecord, uint8_t* rows, const uint8_t* samples, bool second);
// TraceRows1 becomes the row difference of the two traces around row 28.
void SubtractTraces(Instrument& ins);
// The columns of the bar that shows the window within the full range; 192 at Zoom 0.
void UpdateZoomBar(Instrument& ins);

}  // namespace varek
