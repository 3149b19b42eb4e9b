// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ParameterCapture.h"

#include "core/Instrument.h"

namespace varek {

// The five single fields are copied beside the block one by one, so a new field outside
// ParameterBlock needs its own line here.
StoredParameterSet CaptureParameterSet(const Instrument& ins) {
  StoredParameterSet set;
  // The cast picks the ParameterBlock base of the instrument, so its fields are copied together.
  set.Block = static_cast<const ParameterBlock&>(ins);
  set.ActiveCursor = ins.ActiveCursor;
  set.CompensationOn = ins.CompensationOn;
  set.CompensationStart = ins.CompensationStart;
  set.CompensationCoefficient = ins.CompensationCoefficient;
  set.Input = ins.Input;
  return set;
}

SetExtension CaptureSetExtension(const Instrument& ins) {
  // Filled by position: the last three members share one type, so the order must stay that of
  // SetExtension.
  return SetExtension{ins.PulseShift, ins.PulseWidthRatio, ins.AutoPulse, ins.RightParameter};
}

// LastPage, SerialNumber, HideInformation, both sets and Image keep what the caller's header
// already holds.
void CaptureCommonFields(const Instrument& ins, HeaderPageData& header) {
  header.PulseFront = ins.PulseFront;
  header.PulseCalibration = ins.PulseCalibration;
  header.Calibration1 = ins.Calibration1;
  header.Calibration2 = ins.Calibration2;
  header.Calibration3 = ins.Calibration3;
  header.Calibration4 = ins.Calibration4;
  header.Language = ins.Language;
}

}  // namespace varek
