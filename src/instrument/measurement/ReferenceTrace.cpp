// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/ReferenceTrace.h"

#include <cstring>

#include "core/Instrument.h"

namespace varek {

// Turns the zoom step in the record's header, capped at 6, into a sample count (at most 128 << 6 =
// 8192) and copies that many samples into ReferenceBuffer.
uint8_t RecordZoomStep(const Instrument& ins) {
  const uint8_t k = ins.RecordHeader.ZoomStep;
  return k <= 6 ? k : 6;
}

uint32_t RecordSampleCount(const Instrument& ins) { return 128u << RecordZoomStep(ins); }

void CopyReferenceSamples(Instrument& ins) {
  std::memcpy(ins.ReferenceBuffer, ins.SampleBuffer, RecordSampleCount(ins));
}

}  // namespace varek
