// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/TraceDisplay.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Text.h"
#include "measurement/TraceScaling.h"
#include "measurement/TraceWords.h"

namespace varek {
namespace {

// Row difference modulo 256, read as a signed byte.
int32_t RowInPage(uint8_t row, uint8_t top) { return static_cast<int8_t>(static_cast<uint8_t>(row - top)); }

// Zoom bar and active-cursor marker of one column of page 0.
uint8_t TopEdge(const Instrument& ins, int32_t c, int32_t active) {
  uint8_t byte = 0;
  if (c == ins.ZoomBarFirst) {
    byte |= 0x03;
  } else if (c > ins.ZoomBarFirst) {
    if (c == ins.ZoomBarLast) byte |= 0x03;
    else if (c < ins.ZoomBarLast) byte |= 0x01;
  }
  // A downward triangle of 1, 2, 3, 2, 1 pixels centred on the active cursor.
  static constexpr uint8_t kMarker[5] = {0x01, 0x03, 0x07, 0x03, 0x01};
  const int32_t offset = active - c + 2;
  if (offset >= 0 && offset <= 4) byte |= kMarker[offset];
  return byte;
}

}  // namespace

uint8_t MaskBelow(int32_t k) {
  if (k < 0) return 0xFF;
  if (k > 7) return 0x00;
  return static_cast<uint8_t>(0xFF << (k + 1));
}

uint8_t Segment(uint8_t y, uint8_t m, uint8_t top) {
  if (y == m) {
    const int32_t bit = RowInPage(y, top);
    return bit >= 0 && bit <= 7 ? static_cast<uint8_t>(1u << bit) : 0;
  }
  const uint8_t lo = y < m ? y : m;
  const uint8_t hi = y < m ? m : y;
  return static_cast<uint8_t>(~MaskBelow(RowInPage(hi, top)) & MaskBelow(RowInPage(lo, top)));
}

void RedrawTraceArea(Instrument& ins) {
  ins.CursorColumn[0] = CursorColumnOf(ins, 0);
  ins.CursorColumn[1] = CursorColumnOf(ins, 1);
  const int active = ins.ActiveCursor != 0;
  // The active cursor is always drawn, at the right edge when it lies outside the window.
  if (ins.CursorColumn[active] >= 128) ins.CursorColumn[active] = 127;
  const uint8_t* rows[2] = {ins.TraceRows1, ins.TraceRows2};
  const bool draw[2] = {ins.DrawTrace1, ins.DrawTrace2};
  for (uint8_t page = 0; page < 7; ++page) {
    const auto top = static_cast<uint8_t>(8 * page);
    SetCursor(ins, 0, page);
    uint8_t mid[2] = {0, 0};
    for (int32_t c = 0; c < 128; ++c) {
      uint8_t byte = page == 0 ? TopEdge(ins, c, ins.CursorColumn[active]) : 0;
      if (c == ins.CursorColumn[0]) byte |= 0x55;  // measuring cursor: dotted
      if (c == ins.CursorColumn[1]) byte |= 0xCC;  // zero cursor: dashed
      for (int t = 0; t < 2; ++t) {
        if (!draw[t]) continue;
        // Each column runs from its own row to the midpoints shared with its neighbours.
        if (c != 0) byte |= Segment(rows[t][c], mid[t], top);
        if (c != 127) {
          mid[t] = static_cast<uint8_t>((rows[t][c] + rows[t][c + 1]) / 2);
          byte |= Segment(rows[t][c], mid[t], top);
        }
      }
      PutColumn(ins, byte);
    }
  }
  DescribeTrace(ins);
}

}  // namespace varek
