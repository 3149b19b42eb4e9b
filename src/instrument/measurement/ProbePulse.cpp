// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/ProbePulse.h"

#include "core/Instrument.h"
#include "line/LineData.h"

namespace varek {

int64_t PulseDuration(const Instrument& ins) {
  // The sum is cut to 16 bits before widening; each width step lasts 256 position units, so 260
  // gives 66560.
  return int64_t{static_cast<uint16_t>(ins.PulseCalibration + ins.PulseWidth)} * 256;
}

int64_t ProbePulseEnd(const Instrument& ins) { return kProbeEcho.Start + PulseDuration(ins) - ins.PulseFront; }

}  // namespace varek
