// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor and window arithmetic of the measurement screen. Positions are whole columns of the
// current range and zoom: a cursor moved by the keys always lands on a column boundary.
#include "core/Instrument.h"
#include "measurement/MeasurementControls.h"
#include "line/LineModel.h"
#include "measurement/TraceScaling.h"

namespace varek {

namespace {

int32_t& ActiveCursorPosition(Instrument& ins) { return CursorPosition(ins, ins.ActiveCursor); }

}  // namespace

int32_t ColumnWidth(const Instrument& ins) { return static_cast<int32_t>(PowerOfTwo(ColumnShift(ins))); }

// Returns a reference, so assigning to the result moves the cursor itself; any index but 0 selects
// ZeroCursor.
int32_t& CursorPosition(Instrument& ins, uint8_t i) { return i == 0 ? ins.MeasuringCursor : ins.ZeroCursor; }

bool ClampCursor(Instrument& ins, uint8_t i) {
  int32_t& cursor = CursorPosition(ins, i);
  if (cursor < ins.CursorLowerLimit) {
    cursor = ins.CursorLowerLimit;
    return true;
  }
  // The upper limit's own column is excluded: with the limit in column 512, the cursor stops at
  // 511 * ColumnWidth.
  const int32_t lastColumn = PositionToColumn(ins, ins.CursorUpperLimit) - 1;
  if (PositionToColumn(ins, cursor) > lastColumn) {
    cursor = lastColumn * ColumnWidth(ins);
    return true;
  }
  return false;
}

bool MoveActiveCursor(Instrument& ins, int32_t columns) {
  int32_t& cursor = ActiveCursorPosition(ins);
  cursor = (PositionToColumn(ins, cursor) + columns) * ColumnWidth(ins);
  // True means only that the window scrolled and needs a new acquisition. A cursor stopped at a
  // limit gives false, so MoveCursorByKeys compares positions to notice movement.
  if (ClampCursor(ins, ins.ActiveCursor)) return false;
  if (cursor < ins.WindowStart || PositionToColumn(ins, cursor - ins.WindowStart) > 127) {
    ScrollToActiveCursor(ins, 64);
    return true;
  }
  return false;
}

void ScrollToActiveCursor(Instrument& ins, int32_t column) {
  int32_t start = PositionToColumn(ins, ActiveCursorPosition(ins)) - column;
  if (PositionToColumn(ins, ins.CursorLowerLimit) > start) {
    ins.WindowStart = ins.CursorLowerLimit;
    return;
  }
  // The last of the 128 columns stays below the upper limit. With the limit in column 512, a
  // cursor at 500 wanted in screen column 64 gives start 436, cut to 384, and appears in column
  // 116.
  const int32_t lastStart = PositionToColumn(ins, ins.CursorUpperLimit) - 128;
  if (start > lastStart) start = lastStart;
  ins.WindowStart = start * ColumnWidth(ins);
}

}  // namespace varek
