// SPDX-License-Identifier: GPL-3.0-or-later
// Mounts arbitrary image bytes and uses whatever it finds: every record and table is read, the disk
// is checked, then records and tables are written and committed and the result mounted again.
// Nothing may crash, hang or touch memory outside its buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/DiskCheck.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "support/MemoryEeprom.h"

namespace varek {
namespace {

void UseDisk(Instrument& ins) {
  RootPageData& root = ins.RootPage;
  for (uint8_t i = 0; i < root.TraceCount; ++i) {
    ReadTraceRecord(ins, i);
    ChainLength(ins, ins.TraceDirectory[i].FirstPage);
  }
  DiskShare(ins, FreePagesForTraceData(ins));
  RoomForCableEntry(ins);
  CheckDisk(ins);
}

void ChangeDisk(Instrument& ins, uint8_t zoomStep) {
  RootPageData& root = ins.RootPage;
  if (root.TraceCount > 0 && !DeleteTraceRecord(ins, 0)) --root.TraceCount;
  if (root.TraceCount < kMaxTraceRecords) {
    ++root.TraceCount;
    ins.RecordHeader.ZoomStep = zoomStep;
    WriteTraceRecord(ins, static_cast<uint8_t>(root.TraceCount - 1));
  }
  if (root.CableCount < 63) ++root.CableCount;
  ins.CableTableDirty = ins.HeaderDirty = true;
  Commit(ins);
}

}  // namespace
}  // namespace varek

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varek;
  if (size > 65536) return 0;  // offsets are 16-bit: nothing beyond 64 KiB is ever addressed
  MemoryEepromFile file(std::vector<uint8_t>(data, data + size));
  TestInstrument ins(&file);
  if (ProbeMemory(*ins) || Mount(*ins)) return 0;
  ins->MemoryOk = true;
  UseDisk(*ins);
  ChangeDisk(*ins, size > 0 ? static_cast<uint8_t>(data[size - 1] % 8) : 0);
  TestInstrument again(&file);
  if (Mount(*again)) return 0;
  again->MemoryOk = true;
  UseDisk(*again);
  return 0;
}
