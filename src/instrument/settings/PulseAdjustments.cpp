// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PulseAdjustments.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"

namespace varek {

namespace {

// The pulse needs a short range to be seen in detail: longer ranges drop to `highest`, unzoomed.
void LimitRange(Instrument& ins, uint8_t highest) {
  if (ins.Range <= highest) return;
  ins.Range = highest;
  ins.Zoom = 0;
  SetRangeLimits(ins);
  ApplyAutoPulseWidth(ins);
}

// Runs the measurement screen in `mode` until KeyF; the loop restores the parameters on leaving.
void RunAdjustment(Instrument& ins, uint8_t mode) {
  ins.DisplayMode = mode;
  MeasurementLoop(ins);
}

// The front is found without the extra shift, which comes back afterwards.
void FrontOfPulse(Instrument& ins) {
  SaveParameters(ins);
  LimitRange(ins, 16);
  const uint16_t shift = ins.PulseShift;
  ins.PulseShift = 0;
  RunAdjustment(ins, ModeFrontAdjust);
  ins.PulseShift = shift;
}

void CalibrationOfPulse(Instrument& ins) {
  SaveParameters(ins);
  LimitRange(ins, 13);
  RunAdjustment(ins, ModePulseCalibration);
}

}  // namespace

void PulseAdjustMenu(Instrument& ins) {
  for (;;) {
    ClearScreen(ins);
    switch (ListMenu(ins, menus::PulseAdjustMenu, menus::PulseAdjustLayout)) {
      case 0: FrontOfPulse(ins); break;
      case 1: return;
      case 2: CalibrationOfPulse(ins); break;
      case 3: PulseFrontCalibration(ins); break;
      default: break;
    }
  }
}

// The automatic width is applied whether or not AutoPulse is set: PulseWidth always follows the ratio.
void PulseWidthAdjustment(Instrument& ins) {
  SaveParameters(ins);
  ins.Zoom = 0;
  ApplyAutoPulseWidth(ins);
  SetRangeLimits(ins);
  RunAdjustment(ins, ModePulseWidth);
  ApplyAutoPulseWidth(ins);
}

void PulseShiftAdjustment(Instrument& ins) {
  SaveParameters(ins);
  LimitRange(ins, 16);
  RunAdjustment(ins, ModePulseShift);
}

}  // namespace varek
