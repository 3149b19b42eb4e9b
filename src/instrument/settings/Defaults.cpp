// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Defaults.h"

#include "core/Instrument.h"
#include "measurement/Parameters.h"

namespace varek {

// Set in this order; CompensationStart and CompensationCoefficient keep what they held.
void LoadDefaults(Instrument& ins) {
  // Overwrites the live parameters with fixed values, then lets two calls derive the pulse width
  // and select the input.
  ins.Vop = 500;
  ins.Range = 17;
  ins.Zoom = 0;
  ins.WindowStart = 0;
  ins.Offset = 0;
  ins.Gain = 0;
  ins.MeasuringCursor = 65536;
  ins.ZeroCursor = 0;
  ins.AverageRealizations = 1;
  ins.AverageBits = 1;
  ins.AverageSamples = 1;
  ins.ActiveCursor = 0;
  ins.CompensationOn = 0;
  ins.AutoPulse = 1;
  ins.RightParameter = 0;
  ins.Calibration1 = 0;
  ins.Calibration2 = 0;
  ins.Calibration3 = 0;
  ins.Calibration4 = 0;
  ins.PulseWidthRatio = kFactoryPulseWidthRatio;
  ins.PulseFront = 48079;
  ins.PulseShift = 0;
  ins.PulseCalibration = kFactoryPulseCalibration;
  // Must follow Range, AutoPulse and PulseWidthRatio, since the automatic width is a share of the
  // range: Range 17 with ratio 8 gives 32.
  ApplyAutoPulseWidth(ins);
  SelectInput(ins, 0);
  ins.Language = 0;
}

}  // namespace varek
