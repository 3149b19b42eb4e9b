// SPDX-License-Identifier: GPL-3.0-or-later
// Reads every record of arbitrary image bytes as the export does, twice: once front to back on one
// mounted copy, once back to front on another. Each record must come out the same both times, or be
// refused both times: no output may depend on what was read before it. Nothing may crash, hang or
// touch memory outside its buffers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "TraceExport.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "support/MemoryEeprom.h"

namespace varek {
namespace {

// Record `index` as its CSV, or its refusal.
std::string Exported(Instrument& ins, uint8_t index) {
  ExportedTrace trace;
  std::string error;
  if (ReadExportedTrace(ins, index, trace, error)) return "refused: " + error;
  std::ostringstream csv;
  WriteCsv(trace, csv);
  return csv.str();
}

}  // namespace
}  // namespace varek

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varek;
  if (size > 65536) return 0;  // offsets are 16-bit: nothing beyond 64 KiB is ever addressed
  MemoryEepromFile file(std::vector<uint8_t>(data, data + size));
  TestInstrument forward(&file), backward(&file);
  if (Mount(*forward) || Mount(*backward)) return 0;
  forward->MemoryOk = backward->MemoryOk = true;
  const uint8_t count = forward->RootPage.TraceCount;
  std::vector<std::string> first(count);
  for (uint8_t i = 0; i < count; ++i) first[i] = Exported(*forward, i);
  for (int i = count - 1; i >= 0; --i)
    if (Exported(*backward, static_cast<uint8_t>(i)) != first[static_cast<size_t>(i)]) __builtin_trap();
  return 0;
}
