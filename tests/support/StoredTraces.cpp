#include "support/StoredTraces.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "settings/Defaults.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"

namespace varek::test {

ParameterBlock DefaultBlock() {
  VirtualClock clock;
  Panel panel(clock);
  auto ins = std::make_unique<Instrument>(panel);
  LoadDefaults(*ins);
  return *ins;
}

bool AddTraceRecord(Instrument& ins, const TraceFixture& trace) {
  const uint8_t index = ins.RootPage.TraceCount;
  DirectoryEntry& entry = ins.TraceDirectory[index];
  std::memset(entry.Name, ' ', kNameLength);
  std::memcpy(entry.Name, trace.name.data(), std::min<size_t>(trace.name.size(), kNameLength));
  ins.RecordHeader = TraceRecordHeader{};
  ins.RecordHeader.Parameters.Block = trace.block;
  ins.RecordHeader.ZoomStep = trace.zoomStep;
  const size_t n = size_t{128} << trace.zoomStep;
  for (size_t i = 0; i < n; ++i)
    ins.SampleBuffer[i] = trace.samples.empty() ? static_cast<uint8_t>(i) : trace.samples[i];
  ++ins.RootPage.TraceCount;
  if (WriteTraceRecord(ins, index) || Commit(ins)) {
    --ins.RootPage.TraceCount;
    return true;
  }
  return false;
}

bool WriteImageWithTraces(const std::string& path, const std::vector<TraceFixture>& traces) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string zeros(65536, '\0');
    if (!file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()))) return true;
  }
  VirtualClock clock;
  Panel panel(clock);
  PathEepromFile file(path);
  auto ins = std::make_unique<Instrument>(panel);
  ins->FileLayer = &file;
  LoadDefaults(*ins);
  if (FormatDisk(*ins, 255)) return true;
  for (const TraceFixture& trace : traces)
    if (AddTraceRecord(*ins, trace)) return true;
  return false;
}

}  // namespace varek::test
