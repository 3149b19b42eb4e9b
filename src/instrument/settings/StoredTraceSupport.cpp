// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/StoredTraceSupport.h"

#include "core/Instrument.h"
#include "storage/StoredLayout.h"

namespace varek {

// Each compared field must match exactly, the floating-point coefficient included. The cursors and
// the input take no part, so a difference in those alone still gives true.
bool ParametersComparable(const Instrument& ins) {
  const StoredParameterSet& record = ins.RecordHeader.Parameters;
  const ParameterBlock& b = record.Block;
  return b.WindowStart == ins.WindowStart && b.Vop == ins.Vop && b.PulseWidth == ins.PulseWidth &&
         b.Offset == ins.Offset && b.Range == ins.Range && b.Zoom == ins.Zoom &&
         b.AverageRealizations == ins.AverageRealizations && b.AverageSamples == ins.AverageSamples &&
         b.AverageBits == ins.AverageBits && b.Gain == ins.Gain &&
         record.CompensationOn == ins.CompensationOn &&
         record.CompensationCoefficient == ins.CompensationCoefficient &&
         record.CompensationStart == ins.CompensationStart;
}

void CopyRecordName(Instrument& ins, uint8_t index) {
  // Indexes count from 0; one at or past the limit leaves the earlier name in place.
  if (index >= kMaxTraceRecords) return;
  CopyName(ins.DisplayedRecordName, ins.TraceDirectory[index].Name);
}

}  // namespace varek
