// SPDX-License-Identifier: GPL-3.0-or-later
// What the step keys do on the measurement screen, control by control. d > 0 is a step up (KeyRight),
// d < 0 a step down; a held key steps faster. Every change raises the requests that make the loop
// acquire, redraw the trace and rewrite the status line.
#include "measurement/MeasurementControls.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/Parameters.h"
#include "measurement/ReferenceTrace.h"
#include "line/LineModel.h"
#include "measurement/TraceScaling.h"

namespace varek {

namespace {

int32_t Power2(int32_t x) { return static_cast<int32_t>(PowerOfTwo(x)); }

// A step as the 16-bit signed value the stepping takes; larger products wrap.
int16_t As16(int32_t step) { return static_cast<int16_t>(static_cast<uint16_t>(step)); }

uint8_t StepByte(Instrument& ins, uint8_t value, int32_t d, uint8_t low, uint8_t high) {
  return static_cast<uint8_t>(StepValue(ins, value, As16(d), low, high));
}

void RequestAcquireAndStatus(Instrument& ins) {
  ins.AcquireRequest = true;
  ins.StatusRedrawRequest = true;
}

// No control selected: the step keys move the active cursor.
void MoveCursorByKeys(Instrument& ins, int32_t d) {
  if (IsChordHeld(ins)) {
    ScrollToActiveCursor(ins, 64);
    ins.AcquireRequest = true;
  } else if (d != 0) {
    const int32_t before = CursorPosition(ins, ins.ActiveCursor);
    const int32_t windowBefore = ins.WindowStart;
    if (MoveActiveCursor(ins, d)) ins.AcquireRequest = true;
    // A cursor at the end of its range stays: nothing to redraw, so a held key leaves the
    // instrument idle instead of redrawing the same picture frame after frame.
    if (CursorPosition(ins, ins.ActiveCursor) == before && ins.WindowStart == windowBefore) return;
    ins.TraceRedrawRequest = true;
    ins.StatusRedrawRequest = true;
  }
}

// No control selected in a pulse adjustment mode: the step keys adjust the mode's value.
void AdjustCalibrationByKeys(Instrument& ins, int32_t d) {
  switch (ins.DisplayMode) {
    case ModeFrontAdjust:
      // KeyRight lowers the front, which moves the trace right by whole columns.
      ins.PulseFront = StepValue(ins, ins.PulseFront, As16(-d * ColumnWidth(ins)), 0, 65535);
      break;
    case ModePulseCalibration:
      ins.PulseCalibration = StepByte(ins, ins.PulseCalibration, d, 0, 255);
      break;
    case ModePulseWidth:
      ins.PulseWidthRatio = StepByte(ins, ins.PulseWidthRatio, d, 1, 32);
      if (ins.Changed) ApplyAutoPulseWidth(ins);
      break;
    case ModePulseShift:
      ins.PulseShift = StepValue(ins, ins.PulseShift, As16(d * ColumnWidth(ins)), 0, ins.PulseFront);
      break;
  }
  if (ins.Changed) RequestAcquireAndStatus(ins);
}

void StepRange(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 213);
  ins.Range = StepByte(ins, ins.Range, d, 13, 24);
  if (!ins.Changed) return;
  ins.Zoom = 0;
  ins.WindowStart = 0;
  SetRangeLimits(ins);
  ClampCursor(ins, 0);
  ClampCursor(ins, 1);
  if (ins.AutoPulse) ApplyAutoPulseWidth(ins);
  const int32_t manualLimit = Power2(ins.Range - 10);
  if (manualLimit < ins.PulseWidth) ins.PulseWidth = static_cast<uint16_t>(manualLimit);
  RequestAcquireAndStatus(ins);
}

void StepPulse(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 250);
  if (IsChordHeld(ins)) {
    ins.AutoPulse = 1;
    ApplyAutoPulseWidth(ins);
    RequestAcquireAndStatus(ins);
    return;
  }
  int32_t high = Power2(ins.Range - 10);
  if (high > 3840) high = 3840;
  // At long ranges a column spans many pulse units: one step is then a column's worth (at most 127).
  const int32_t spanExponent = ins.Range - ins.Zoom - 15;
  int32_t step = d;
  if (spanExponent >= 0) step = d * (spanExponent >= 7 ? 127 : Power2(spanExponent));
  ins.PulseWidth = StepValue(ins, ins.PulseWidth, As16(step), 0, static_cast<uint16_t>(high));
  if (!ins.Changed) return;
  RequestAcquireAndStatus(ins);
  ins.AutoPulse = 0;
}

void StepZoom(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 300);
  if (IsChordHeld(ins)) {
    ScrollToActiveCursor(ins, 64);
    ins.AcquireRequest = true;
    return;
  }
  ins.Zoom = StepByte(ins, ins.Zoom, d, ins.ZoomMin, ins.ZoomMax);
  if (!ins.Changed) return;
  // The active cursor keeps the screen column it was drawn in.
  ScrollToActiveCursor(ins, ins.CursorColumn[ins.ActiveCursor]);
  RequestAcquireAndStatus(ins);
}

void StepCursors(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 310);
  if (IsChordHeld(ins)) {
    // The two cursors coincide at the active one.
    CursorPosition(ins, static_cast<uint8_t>(1 - ins.ActiveCursor)) = CursorPosition(ins, ins.ActiveCursor);
    ins.AcquireRequest = true;
  } else if (d != 0) {
    ins.ActiveCursor = static_cast<uint8_t>(1 - ins.ActiveCursor);
    if (CursorColumnOf(ins, ins.ActiveCursor) > 127) {
      ScrollToActiveCursor(ins, 64);
      ins.AcquireRequest = true;
    }
  } else {
    return;
  }
  ins.TraceRedrawRequest = true;
  ins.StatusRedrawRequest = true;
}

void StepGain(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 320);
  ins.Gain = StepByte(ins, ins.Gain, d, 0, 10);
  if (!ins.Changed) return;
  RequestAcquireAndStatus(ins);
  // The fine offset acts only with the digital gain above 7.
  if (ins.Gain <= 7) ins.Offset = static_cast<int16_t>(ins.Offset & ~0xFF);
}

void StepOffset(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 330);
  d = -d;  // KeyRight lowers the offset: the trace moves down
  if (d == 0) return;
  uint16_t biased = static_cast<uint16_t>(ins.Offset + 32768);
  int32_t step = d * 256;
  if (ins.Gain > 7) {
    // Above gain 7 the fine offset steps by the finest amount the digital gain still shows.
    const int32_t fineBits = 15 - ins.Gain;
    biased = static_cast<uint16_t>(biased & ~((1u << fineBits) - 1u));
    ins.TraceRedrawRequest = true;
    step = d * Power2(fineBits);
  }
  biased = StepValue(ins, biased, As16(step), 0, 65535);
  ins.Offset = static_cast<int16_t>(biased - 32768);
  if (ins.Changed) RequestAcquireAndStatus(ins);
}

void StepAveraging(Instrument& ins, int32_t d) {
  SetHelpContext(ins, 550);
  ins.AverageRealizations = StepByte(ins, ins.AverageRealizations, d, 1, 255);
  if (ins.Changed) RequestAcquireAndStatus(ins);
}

// KeyRight moves the second trace down, within 56 rows either way.
void StepSecondTraceY(Instrument& ins, int32_t d) {
  ins.SecondTraceShiftY = static_cast<int8_t>(StepByte(ins, static_cast<uint8_t>(ins.SecondTraceShiftY + 128), d, 72, 184) - 128);
  if (ins.Changed) RequestAcquireAndStatus(ins);
}

// KeyRight moves the second trace right by one screen column per step, within half the record's
// width either way and the range of the signed byte.
void StepSecondTraceX(Instrument& ins, int32_t d) {
  const uint8_t k = RecordZoomStep(ins);
  const int32_t half = Power2(k + 6);
  // The record's zoom comes from the image as stored. From 2^16 samples per column on, every step
  // wraps to 0 in the 16-bit stepping, so the exponent stops there and never overruns the shift.
  const int32_t e = ins.RecordHeader.Parameters.Block.Zoom + k - ins.Zoom;
  const int32_t samplesPerColumn = Power2(e < 16 ? e : 16);
  const uint16_t stepped = StepValue(ins, static_cast<uint16_t>(ins.SecondTraceShiftX + half),
                                     As16(-d * samplesPerColumn), 0, static_cast<uint16_t>(2 * half));
  int32_t shift = stepped - half;
  if (shift < -128) shift = -128;
  if (shift > 127) shift = 127;
  ins.SecondTraceShiftX = static_cast<int8_t>(shift);
  if (ins.Changed) RequestAcquireAndStatus(ins);
}

}  // namespace

// Chords act alone: the step the chord's first key made on its own, within a tick before the second
// key joined it, is taken back before the chord acts.
void TakeBackLoneStep(Instrument& ins) {
  if (!IsKeyLeftHeld(ins) && !IsKeyRightHeld(ins)) ins.LoneStepTaken = false;
  if (!ins.LoneStepTaken || !ChordJoinedWithinTick(ins)) return;
  static_cast<ParameterBlock&>(ins) = ins.BeforeLoneStep;
  ins.ActiveCursor = ins.ActiveCursorBeforeLoneStep;
  ins.AutoPulse = ins.AutoPulseBeforeLoneStep;
  ins.LoneStepTaken = false;
  SetRangeLimits(ins);
  ins.AcquireRequest = ins.TraceRedrawRequest = ins.StatusRedrawRequest = true;
}

bool MeasurementControl(Instrument& ins, uint8_t item) {
  const uint8_t right = StepCount(ins, KeyRight);
  const uint8_t left = StepCount(ins, KeyLeft);
  const int32_t d = static_cast<int8_t>(right - left);
  ins.Changed = false;
  TakeBackLoneStep(ins);
  const ParameterBlock before = ins;
  const uint8_t activeBefore = ins.ActiveCursor, autoPulseBefore = ins.AutoPulse;
  if (d != 0 && !(IsKeyLeftHeld(ins) && IsKeyRightHeld(ins))) {
    ins.LoneStepTaken = true;
    ins.BeforeLoneStep = before;
    ins.ActiveCursorBeforeLoneStep = activeBefore;
    ins.AutoPulseBeforeLoneStep = autoPulseBefore;
  }
  switch (item) {
    case ControlNone:
      if (ins.DisplayMode >= ModeFrontAdjust && ins.DisplayMode <= ModePulseShift) {
        AdjustCalibrationByKeys(ins, d);
      } else if (ins.DisplayMode <= ModeSubtractMemory || ins.DisplayMode == ModeCompareInputs ||
                 ins.DisplayMode == ModeSubtractInputs) {
        MoveCursorByKeys(ins, d);
      }
      return false;
    case ControlRange: StepRange(ins, d); return false;
    case ControlPulse: StepPulse(ins, d); return false;
    case ControlZoom: StepZoom(ins, d); return false;
    case ControlCursors: StepCursors(ins, d); return false;
    case ControlGain: StepGain(ins, d); return false;
    case ControlOffset: StepOffset(ins, d); return false;
    case ControlAveraging: StepAveraging(ins, d); return false;
    case ControlSecondTraceY: StepSecondTraceY(ins, d); return false;
    case ControlSecondTraceX: StepSecondTraceX(ins, d); return false;
    default:
      // Every other item of the main menu opens a screen of its own; the instrument's main menu,
      // above every screen, dispatches it.
      return ins.OpenMainMenuItem != nullptr && ins.OpenMainMenuItem(ins, item);
  }
}

}  // namespace varek
