// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace area: pages 0..6 of the display, rebuilt column byte by column byte.
#include <cstdint>

namespace varek {

struct Instrument;

// The bits below row k of a page byte: 0xFF for k < 0, 0x00 for k > 7, else bits k+1..7.
uint8_t MaskBelow(int32_t k);
// The pixels of one trace in the page whose first row is `top`, from its row y to a midpoint m
// shared with a neighbour column: rows min+1..max, or row y alone when y equals m.
uint8_t Segment(uint8_t y, uint8_t m, uint8_t top);
// Draws both traces as connected lines, the measuring and zero cursors, the active-cursor marker and
// the zoom bar over the whole trace area.
void RedrawTraceArea(Instrument& ins);

}  // namespace varek
