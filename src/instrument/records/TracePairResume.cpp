// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TracePairResume.h"

#include "core/Instrument.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "measurement/ReferenceTrace.h"
#include "records/TracePairChecks.h"
#include "settings/ResumeLastState.h"
#include "settings/StoredTraceSupport.h"

namespace varek {

// Rebuilds a two-trace view from the record indexes in the root page. Records pass through one
// record buffer, so the first one's samples are copied out before another is read. Shifts and
// limits are set before the measurement loop takes over.
void ResumeLiveAndMemory(Instrument& ins) {
  const uint8_t first = ins.RootPage.FirstTraceIndex;
  if (LoadResumedRecord(ins, first)) return;
  CopyRecordName(ins, first);
  CopyReferenceSamples(ins);
  ResumeSecondTraceShifts(ins);
  SetReferenceLimits(ins, ins.RecordHeader.ZoomStep);
  MeasurementLoop(ins);
}

void ResumeMemories(Instrument& ins) {
  if (LoadResumedRecord(ins, ins.RootPage.FirstTraceIndex)) return;
  CopyReferenceSamples(ins);
  // The next load overwrites RecordHeader, so the step is kept for the comparison.
  const uint8_t firstZoomStep = ins.RecordHeader.ZoomStep;
  if (LoadResumedRecord(ins, ins.RootPage.SecondTraceIndex)) return;
  if (!RecordsComparable(ins, firstZoomStep)) {
    ShowIncomparable(ins);
    RestoreParameters(ins);
    return;
  }
  ResumeSecondTraceShifts(ins);
  SetReferenceLimits(ins, ins.RecordHeader.ZoomStep);
  MeasurementLoop(ins);
}

// Neither trace comes from a record, so nothing is loaded first.
void ResumeInputs(Instrument& ins) { MeasurementLoop(ins); }

}  // namespace varek
