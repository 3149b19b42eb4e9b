// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TraceEntries.h"

#include "core/Instrument.h"
#include "records/RecordKind.h"
#include "storage/ParameterCapture.h"

namespace varek {

// Entries are edited in memory only, and a dirty flag leaves the writing to a later commit. Page
// chains are not released here, so an entry is dropped once its pages are free.
void RemoveTraceEntry(Instrument& ins, uint8_t index) {
  const uint8_t count = TraceCount(ins);
  if (index >= count) return;
  for (uint8_t j = index; j + 1 < count; ++j) ins.TraceDirectory[j] = ins.TraceDirectory[j + 1];
  // Counting from the limited value also repairs a damaged count: 250 is taken as 240 and becomes
  // 239.
  ins.RootPage.TraceCount = static_cast<uint8_t>(count - 1);
  ins.DirectoryDirty = true;
}

void RemoveCableEntry(Instrument& ins, uint8_t index) {
  const uint8_t count = CableCount(ins);
  if (index >= count) return;
  for (uint8_t j = index; j + 1 < count; ++j) ins.CableTable[j] = ins.CableTable[j + 1];
  ins.RootPage.CableCount = static_cast<uint8_t>(count - 1);
  ins.CableTableDirty = true;
}

bool TraceEntryReleased(const Instrument& ins, uint8_t index) {
  return ins.AllocationTable[ins.TraceDirectory[index].FirstPage] == 0;
}

void StoreRecordParameters(Instrument& ins) { ins.RecordHeader.Parameters = CaptureParameterSet(ins); }

}  // namespace varek
