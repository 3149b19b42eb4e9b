// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/Parameters.h"

#include "core/Instrument.h"
#include "storage/ParameterCapture.h"

namespace varek {

void SetRangeLimits(Instrument& ins) {
  ins.CursorLowerLimit = 0;
  ins.ZoomMin = 0;
  ins.CursorUpperLimit = static_cast<int32_t>(1u << ins.Range);
  // The deepest zoom leaves a window of 128 units: Range 13 gives ZoomMax 6, and 8192 >> 6 = 128.
  // A Range below 7 would wrap.
  ins.ZoomMax = static_cast<uint8_t>(ins.Range - 7);
}

// Range, Zoom and WindowStart must still be the record's own, since they define its window: Range
// 13 with Zoom 2 allows 2048 units from WindowStart.
void SetReferenceLimits(Instrument& ins, uint8_t zoomStep) {
  ins.CursorLowerLimit = ins.WindowStart;
  ins.CursorUpperLimit = ins.WindowStart + static_cast<int32_t>(1u << (ins.Range - ins.Zoom));
  ins.ZoomMin = ins.Zoom;
  ins.ZoomMax = static_cast<uint8_t>(ins.Zoom + zoomStep);
}

uint16_t AutoPulseWidth(uint8_t range, uint8_t pulseWidthRatio) {
  const uint32_t quarterRange = range >= 8 ? (1u << (range - 8)) : 0u;
  // Multiplying before dividing keeps precision: range 16 and ratio 64 give 256 * 64 / 128 = 128.
  // A zero result is raised to 2 below.
  uint32_t width = quarterRange * pulseWidthRatio / 128u;
  if (width < 2) width = 2;
  if (width > 3840) width = 3840;
  return static_cast<uint16_t>(width);
}

void ApplyAutoPulseWidth(Instrument& ins) { ins.PulseWidth = AutoPulseWidth(ins.Range, ins.PulseWidthRatio); }

// The backup holds exactly what a stored parameter set holds.
void SaveParameters(Instrument& ins) { ins.SavedParameters = CaptureParameterSet(ins); }

void RestoreParameters(Instrument& ins) {
  const SavedParameterCopy& saved = ins.SavedParameters;
  // Only the block part is overwritten here. The cursor and zoom limits keep their values, so
  // LeaveMode calls SetRangeLimits afterwards; PulseFront also survives, which
  // PulseFrontCalibration relies on.
  static_cast<ParameterBlock&>(ins) = saved.Block;
  ins.CompensationStart = saved.CompensationStart;
  ins.CompensationCoefficient = saved.CompensationCoefficient;
  ins.ActiveCursor = saved.ActiveCursor;
  ins.CompensationOn = saved.CompensationOn;
  SelectInput(ins, saved.Input);
}

uint8_t SelectInput(Instrument& ins, uint8_t input) {
  const uint8_t previous = ins.Input;
  ins.Input = input;
  return previous;
}

}  // namespace varek
