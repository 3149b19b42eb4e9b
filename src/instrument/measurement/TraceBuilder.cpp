// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/TraceBuilder.h"

#include <cstdint>

#include "core/Instrument.h"
#include "io/Text.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"
#include "measurement/TraceScaling.h"

namespace varek {
namespace {

// Icon glyphs: the input number, with a ramp (compensation), a tick (comparison) or a dash
// (subtraction), and the memory sign.
constexpr uint8_t kInputGlyph = 241;         // 241 input 1, 242 input 2
constexpr uint8_t kCompensatedGlyph = 243;   // 243 input 1, 244 input 2
constexpr uint8_t kCompareGlyph = 245;       // 245 input 1, 246 input 2
constexpr uint8_t kSubtractGlyph = 247;      // 247 input 1, 248 input 2
constexpr uint8_t kMemoryGlyph = 249;
constexpr uint8_t kSecondInputGlyph = 242;

void ShowIcon(Instrument& ins, uint8_t glyph) {
  SetCursor(ins, 116, 0);
  PutGlyph(ins, glyph);
}

// Starts six columns to the left of the single icon, to make room for the second glyph.
void ShowIcon(Instrument& ins, uint8_t first, uint8_t second) {
  SetCursor(ins, 110, 0);
  PutGlyph(ins, first);
  PutGlyph(ins, second);
}

// The acquisition overwrites SampleBuffer. A mode that compares live points with a record
// therefore reads the record from ReferenceBuffer.
void AcquireLive(Instrument& ins, uint8_t* rows) {
  Acquire(ins, 0);
  ScaleTrace(ins, false, rows, ins.SampleBuffer, false);
}

void ShowTraces(Instrument& ins, bool second, bool live) {
  ins.DrawTrace1 = true;
  ins.DrawTrace2 = second;
  ins.LiveAcquisition = live;
}

}  // namespace

void BuildTraces(Instrument& ins) {
  if (!ins.AcquireRequest) return;
  ins.InvertText = false;
  // Reduced to 0 or 1, because it is added to the first glyph of a pair: comparison on the second
  // input gives 245 + 1 = 246.
  const uint8_t input = ins.Input != 0;
  switch (ins.DisplayMode) {
    case ModeLive:
    case ModeFrontAdjust:
    case ModePulseCalibration:
    case ModePulseWidth:
    case ModePulseShift:
      ShowIcon(ins, static_cast<uint8_t>((ins.CompensationOn ? kCompensatedGlyph : kInputGlyph) + input));
      AcquireLive(ins, ins.TraceRows1);
      ShowTraces(ins, false, true);
      break;
    case ModeMemory:
      // Nothing is acquired here: the record's samples still in SampleBuffer are scaled again for
      // the present window and zoom.
      ScaleTrace(ins, true, ins.TraceRows1, ins.SampleBuffer, false);
      ShowTraces(ins, false, false);
      break;
    case ModeCompareLive:
    case ModeSubtractLive: {
      const bool subtract = ins.DisplayMode == ModeSubtractLive;
      ShowIcon(ins, static_cast<uint8_t>((subtract ? kSubtractGlyph : kCompareGlyph) + input), kMemoryGlyph);
      AcquireLive(ins, ins.TraceRows1);
      ScaleTrace(ins, true, ins.TraceRows2, ins.ReferenceBuffer, true);
      // Needs both row arrays filled. The difference replaces TraceRows1, so the second trace is
      // not drawn when subtracting.
      if (subtract) SubtractTraces(ins);
      ShowTraces(ins, !subtract, true);
      break;
    }
    case ModeCompareMemory:
    case ModeSubtractMemory: {
      const bool subtract = ins.DisplayMode == ModeSubtractMemory;
      ScaleTrace(ins, true, ins.TraceRows1, ins.SampleBuffer, false);
      ScaleTrace(ins, true, ins.TraceRows2, ins.ReferenceBuffer, true);
      if (subtract) SubtractTraces(ins);
      ShowTraces(ins, !subtract, false);
      break;
    }
    case ModeCompareInputs:
    case ModeSubtractInputs: {
      const bool subtract = ins.DisplayMode == ModeSubtractInputs;
      ShowIcon(ins, subtract ? kSubtractGlyph : kCompareGlyph, kSecondInputGlyph);
      // Both inputs are acquired into the one SampleBuffer. The second input's points must be
      // scaled into TraceRows2 before AcquireLive overwrites them with the first input's, and the
      // first input must be selected again before that acquisition.
      SelectInput(ins, 1);
      Acquire(ins, 0);
      SelectInput(ins, 0);
      ScaleTrace(ins, false, ins.TraceRows2, ins.SampleBuffer, false);
      AcquireLive(ins, ins.TraceRows1);
      if (subtract) SubtractTraces(ins);
      ShowTraces(ins, !subtract, true);
      break;
    }
    default:
      break;
  }
  // Set again after each build, whether the mode acquired anything or only scaled a record.
  ins.RepeatCountdown = 25;
  UpdateZoomBar(ins);
  ins.AcquireRequest = false;
  ins.TraceRedrawRequest = true;
}

}  // namespace varek
