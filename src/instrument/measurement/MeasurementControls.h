// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls of the measurement screen: what the step keys do for the selected control, and the
// cursor and window arithmetic behind them.
#include <cstdint>

namespace varek {

struct Instrument;

// The selected control of the measurement screen; the main menu's item i selects i + 1.
enum ControlItem : uint8_t {
  ControlNone = 0,
  ControlVop = 1,
  ControlRange = 2,
  ControlPulse = 3,
  ControlZoom = 4,
  ControlCursors = 5,
  ControlGain = 6,
  ControlOffset = 7,
  ControlAveraging = 8,
  ControlDefault = 9,
  ControlMemory = 10,
  ControlMode = 11,
  ControlComputer = 12,
  ControlCalibrate = 13,
  ControlInfo = 14,
  ControlParameters = 15,
  ControlShutdown = 16,
  ControlSecondTraceY = 20,
  ControlSecondTraceX = 21,
};

// Position units per screen column at the current range and zoom.
int32_t ColumnWidth(const Instrument& ins);
// The position of cursor i: 0 the measuring cursor, 1 the zero cursor.
int32_t& CursorPosition(Instrument& ins, uint8_t i);
// Keeps cursor i within the limits, on the last whole column below the upper one; true when moved.
bool ClampCursor(Instrument& ins, uint8_t i);
// Moves the active cursor by `columns` whole columns; true when the window had to scroll.
bool MoveActiveCursor(Instrument& ins, int32_t columns);
// Scrolls the window so that the active cursor shows in screen column `column`, within the limits.
void ScrollToActiveCursor(Instrument& ins, int32_t column);
// One pass of the selected control: reads the step keys, changes its value, raises the loop's
// requests. True when the control opened a screen of its own.
bool MeasurementControl(Instrument& ins, uint8_t item);

}  // namespace varek
