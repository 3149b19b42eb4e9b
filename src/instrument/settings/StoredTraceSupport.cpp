#include "settings/StoredTraceSupport.h"

#include <cstring>

#include "core/Instrument.h"
#include "storage/StoredLayout.h"

namespace varek {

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

void CopyReferenceSamples(Instrument& ins) {
  // A read record's zoom step is at most 6; the bound keeps the copy inside both buffers regardless.
  const uint8_t k = ins.RecordHeader.ZoomStep > 6 ? 6 : ins.RecordHeader.ZoomStep;
  std::memcpy(ins.ReferenceBuffer, ins.SampleBuffer, static_cast<std::size_t>(128) << k);
}

void CopyRecordName(Instrument& ins, uint8_t index) {
  if (index >= kMaxTraceRecords) return;
  CopyName(ins.DisplayedRecordName, ins.TraceDirectory[index].Name);
}

}  // namespace varek
