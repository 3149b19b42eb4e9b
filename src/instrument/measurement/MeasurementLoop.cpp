// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/MeasurementLoop.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/OutsideWelcome.h"
#include "line/LineModel.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/StatusLine.h"
#include "measurement/TraceBuilder.h"
#include "measurement/TraceDisplay.h"

namespace varek {

namespace {

// What the mode's menu asks the loop to do next.
enum class MenuOutcome { Continue, Leave };

bool AnyRequest(const Instrument& ins) {
  return ins.AcquireRequest || ins.TraceRedrawRequest || ins.StatusRedrawRequest;
}

// Passes of the loop until KeyF is pressed: acquire and draw what was requested, run the selected
// control, and wait whenever nothing is left to do. False when the loop must end (shutdown).
bool RunUntilKeyF(Instrument& ins, uint8_t& item) {
  for (;;) {
    BuildTraces(ins);
    if (ins.TraceRedrawRequest) {
      SetHelpContext(ins, 210);
      RedrawTraceArea(ins);
      ins.TraceRedrawRequest = false;
    }
    DrawStatusLine(ins, item);
    if (MeasurementControl(ins, item)) {
      item = ControlNone;
      ins.AcquireRequest = true;
      ins.StatusRedrawRequest = true;
      if (ins.ExitRequest) return false;
    }
    // Nothing counts RepeatCountdown down: the line has no noise, so an unchanged live trace is not
    // acquired again until something asks for it.
    if (ins.RepeatCountdown == 0 && ins.LiveAcquisition && !IsKeyLeftHeld(ins) && !IsKeyRightHeld(ins)) {
      ins.AcquireRequest = true;
    }
    // A line connected meanwhile (from the line menu or the line editor) shows on a live trace at once.
    if (ins.LiveAcquisition) {
      if (const std::shared_ptr<const LineData> line = ins.panel.TakeConnectedLine()) {
        ConnectLine(ins, *line);
        ins.AcquireRequest = true;
      }
    }
    if (!AnyRequest(ins)) {
      // A live trace holds no record's place: the memory may change under it.
      const OutsideWelcome welcome(ins, ins.DisplayMode == ModeLive || ins.DisplayMode == ModeCompareInputs ||
                                            ins.DisplayMode == ModeSubtractInputs);
      Yield(ins);
    }
    if (WasPressed(ins, KeyF)) return true;
  }
}

MenuOutcome LeaveMode(Instrument& ins) {
  RestoreParameters(ins);
  ins.DisplayMode = ModeLive;
  SetRangeLimits(ins);
  return MenuOutcome::Leave;
}

// The menu of a stored trace: five items when one record is viewed, eight when two traces are shown.
MenuOutcome ShowStoredTraceMenu(Instrument& ins, uint8_t& item) {
  SetHelpContext(ins, 540);
  ClearScreen(ins);
  const bool single = ins.DisplayMode == ModeMemory;
  switch (ListMenu(ins, menus::StoredTraceMenu,
                   single ? menus::StoredTraceMemoryLayout : menus::StoredTraceCompareLayout)) {
    case 0: item = ControlParameters; break;
    case 1:
      // The parameters of the record in view stay in force when the mode is left.
      SaveParameters(ins);
      item = ControlNone;
      break;
    case 2: item = ControlCursors; break;
    case 3: return LeaveMode(ins);
    case 4: item = ControlZoom; break;
    case 5: item = ControlAveraging; break;
    case 6: item = ControlSecondTraceY; break;
    case 7: item = ControlSecondTraceX; break;
    default: break;
  }
  return MenuOutcome::Continue;
}

MenuOutcome ShowInputsModeMenu(Instrument& ins, uint8_t& item) {
  SetHelpContext(ins, 530);
  ClearScreen(ins);
  static constexpr uint8_t kItems[8] = {ControlRange,   ControlPulse, ControlZoom,   ControlNone,
                                        ControlCursors, ControlGain,  ControlOffset, ControlAveraging};
  const uint8_t chosen = ListMenu(ins, menus::InputsModeMenu, menus::InputsModeLayout);
  if (chosen == 3) {
    // Leaving the comparison of the inputs keeps the parameters as they are.
    ins.DisplayMode = ModeLive;
    return MenuOutcome::Leave;
  }
  item = kItems[chosen];
  return MenuOutcome::Continue;
}

// KeyF with no control selected: the menu of the display mode.
MenuOutcome ShowModeMenu(Instrument& ins, uint8_t& item) {
  switch (ins.DisplayMode) {
    case ModeLive: {
      const OutsideWelcome welcome(ins);
      item = static_cast<uint8_t>(MainMenu(ins) + 1);
      return MenuOutcome::Continue;
    }
    case ModeMemory:
    case ModeCompareLive:
    case ModeCompareMemory:
    case ModeSubtractLive:
    case ModeSubtractMemory:
      return ShowStoredTraceMenu(ins, item);
    case ModeFrontAdjust:
    case ModePulseCalibration:
    case ModePulseWidth:
    case ModePulseShift:
      return LeaveMode(ins);
    case ModeCompareInputs:
    case ModeSubtractInputs:
      return ShowInputsModeMenu(ins, item);
    default:
      return MenuOutcome::Continue;
  }
}

}  // namespace

void MeasurementLoop(Instrument& ins) {
  uint8_t item = ControlNone;
  bool fromTop = true;
  for (;;) {
    if (fromTop) {
      // After a menu the rows already scaled are drawn again; only a pass with no control selected
      // acquires anew.
      if (item == ControlNone) ins.AcquireRequest = true;
      ins.TraceRedrawRequest = true;
    }
    ins.StatusRedrawRequest = true;
    if (!RunUntilKeyF(ins, item)) return;
    if (item != ControlNone) {
      // KeyF with a control selected only deselects it.
      item = ControlNone;
      fromTop = false;
      continue;
    }
    ins.AcquireRequest = false;
    ins.TraceRedrawRequest = false;
    if (ShowModeMenu(ins, item) == MenuOutcome::Leave) return;
    fromTop = true;
  }
}

}  // namespace varek
