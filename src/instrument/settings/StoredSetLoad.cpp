// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/StoredSetLoad.h"

#include <cmath>

#include "core/Instrument.h"
#include "measurement/Parameters.h"
#include "measurement/ReferenceTrace.h"

namespace varek {

namespace {

constexpr uint8_t kLowestRange = 13;
constexpr uint8_t kHighestRange = 24;
constexpr uint8_t kHighestGain = 10;
constexpr uint16_t kHighestVop = 6000;
constexpr uint8_t kLowestPulseWidthRatio = 1;
constexpr uint8_t kHighestPulseWidthRatio = 32;
constexpr uint8_t kHighestRightParameter = 3;

// Both limits belong to the range. All three arguments share T, so calls that pass a plain 0 for a
// narrower field name the type.
template <typename T>
T Bounded(T value, T low, T high) {
  return value < low ? low : value > high ? high : value;
}

// Range first: the zoom, the window and the cursors are bounded by it. Without this a damaged block
// would later shift by 255 places, index past the cursor columns or overflow position arithmetic.
void LoadBlock(Instrument& ins, const ParameterBlock& stored, uint8_t zoomStep) {
  // The checks work on a copy, so the live block changes in one assignment, after all values are
  // bounded.
  ParameterBlock block = stored;
  block.Range = Bounded(block.Range, kLowestRange, kHighestRange);
  // Keeps the window at 128 positions or more: Range 13 with step 0 allows Zoom up to 6, and 1 <<
  // (13 - 6) is 128. A step of 1 lowers the limit to 5.
  block.Zoom = Bounded<uint8_t>(block.Zoom, 0, static_cast<uint8_t>(block.Range - 7 - zoomStep));
  const int32_t full = static_cast<int32_t>(1u << block.Range);
  const int32_t window = static_cast<int32_t>(1u << (block.Range - block.Zoom));
  // The window must end within the range: with Range 13 and Zoom 2, full is 8192 and window 2048,
  // so the start can be 6144 at most.
  block.WindowStart = Bounded(block.WindowStart, 0, full - window);
  block.MeasuringCursor = Bounded(block.MeasuringCursor, 0, full);
  block.ZeroCursor = Bounded(block.ZeroCursor, 0, full);
  block.Vop = Bounded<uint16_t>(block.Vop, 0, kHighestVop);
  block.Gain = Bounded<uint8_t>(block.Gain, 0, kHighestGain);
  // Averaging over nothing would divide by zero.
  if (block.AverageRealizations == 0) block.AverageRealizations = 1;
  if (block.AverageSamples == 0) block.AverageSamples = 1;
  if (block.AverageBits == 0) block.AverageBits = 1;
  static_cast<ParameterBlock&>(ins) = block;
}

// Everything but the input.
void LoadSetFields(Instrument& ins, const StoredParameterSet& set, uint8_t zoomStep) {
  LoadBlock(ins, set.Block, zoomStep);
  ins.CompensationStart = set.CompensationStart;
  ins.CompensationCoefficient = set.CompensationCoefficient;
  ins.ActiveCursor = Bounded<uint8_t>(set.ActiveCursor, 0, 1);
  ins.CompensationOn = set.CompensationOn;
  // Limits would not catch a NaN, since both comparisons in Bounded are false for it and it would
  // pass through unchanged.
  if (!std::isfinite(ins.CompensationCoefficient)) {
    ins.CompensationCoefficient = 0.0f;
    ins.CompensationOn = 0;
  }
}

}  // namespace

void LoadStoredSet(Instrument& ins, const StoredParameterSet& set) {
  LoadSetFields(ins, set, 0);
  SelectInput(ins, Bounded<uint8_t>(set.Input, 0, 1));
}

void LoadRecordParameters(Instrument& ins) {
  LoadSetFields(ins, ins.RecordHeader.Parameters, RecordZoomStep(ins));
}

void LoadExtensionChoices(Instrument& ins, const SetExtension& extension) {
  ins.AutoPulse = extension.AutoPulse;
  ins.RightParameter = Bounded<uint8_t>(extension.RightParameter, 0, kHighestRightParameter);
}

// A ratio of 0 becomes 1 and 40 becomes 32, while the shift is taken as stored.
void LoadExtensionPulse(Instrument& ins, const SetExtension& extension) {
  ins.PulseWidthRatio = Bounded(extension.PulseWidthRatio, kLowestPulseWidthRatio, kHighestPulseWidthRatio);
  ins.PulseShift = extension.PulseShift;
}

}  // namespace varek
