// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/StoredTraces.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "settings/Defaults.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/ParameterCapture.h"

namespace varek::test {

namespace {

// An instrument on the image file at `path`.
struct FileInstrument {
  // The instrument gets the address of the `file` member, so this object has to stay where it was
  // built for as long as `ins` is used.
  explicit FileInstrument(const std::string& path) : file(path), ins(std::make_unique<Instrument>(panel)) {
    ins->FileLayer = &file;
  }
  // Order matters here: `panel` is built on `clock`, and members are destroyed in reverse, so
  // `ins` goes before the file and panel it refers to.
  VirtualClock clock;
  Panel panel{clock};
  PathEepromFile file;
  std::unique_ptr<Instrument> ins;
};

// Blanks go in first and the text over them, so a short name is padded and a long one cut at
// kNameLength; no terminating zero is written.
void SetName(char* name, const std::string& text) {
  std::memset(name, ' ', kNameLength);
  std::memcpy(name, text.data(), std::min<size_t>(text.size(), kNameLength));
}

}  // namespace

// The parameter block is returned by value, so it outlives the temporary instrument, panel and
// clock.
ParameterBlock DefaultBlock() {
  VirtualClock clock;
  Panel panel(clock);
  auto ins = std::make_unique<Instrument>(panel);
  LoadDefaults(*ins);
  return *ins;
}

// The current count is the index of the new record, so the caller has to leave a free slot in
// TraceDirectory.
bool AddTraceRecord(Instrument& ins, const TraceFixture& trace) {
  const uint8_t index = ins.RootPage.TraceCount;
  SetName(ins.TraceDirectory[index].Name, trace.name);
  // A fresh header keeps fields of the record stored before from leaking into this one.
  ins.RecordHeader = TraceRecordHeader{};
  ins.RecordHeader.Parameters.Block = trace.block;
  ins.RecordHeader.ZoomStep = trace.zoomStep;
  // Step 0 gives 128 samples, step 2 gives 512; a non-empty `samples` must hold at least that
  // many.
  const size_t n = size_t{128} << trace.zoomStep;
  // The ramp wraps at 256: sample 300 becomes 44.
  for (size_t i = 0; i < n; ++i)
    ins.SampleBuffer[i] = trace.samples.empty() ? static_cast<uint8_t>(i) : trace.samples[i];
  // The count goes up before the commit, so that the commit sees the new record as part of the
  // directory.
  ++ins.RootPage.TraceCount;
  // Commit runs only when the record was written. If either fails, the count in memory is taken
  // back.
  if (WriteTraceRecord(ins, index) || Commit(ins)) {
    --ins.RootPage.TraceCount;
    return true;
  }
  return false;
}

bool WriteImageWithTraces(const std::string& path, const std::vector<TraceFixture>& traces,
                          const std::vector<CableFixture>& cables) {
  {
    // The inner block closes the stream, so all 65536 bytes are written out before FileInstrument
    // works on the same path.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string zeros(65536, '\0');
    if (!file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()))) return true;
  }
  FileInstrument image(path);
  Instrument& ins = *image.ins;
  // The header as varek-disk makes it: both sets at the built-in defaults, a blank serial number.
  LoadDefaults(ins);
  HeaderPageData& header = ins.HeaderPage;
  header.UserSet = header.FactorySet = CaptureParameterSet(ins);
  header.UserSetExtension = header.FactorySetExtension = CaptureSetExtension(ins);
  CaptureCommonFields(ins, header);
  std::memset(header.SerialNumber, ' ', kNameLength);
  // 64K is 256 pages of 256 bytes; one is the header page, which leaves 255 for the disk.
  if (FormatDisk(ins, 255)) return true;
  for (const CableFixture& cable : cables) {
    // The name and the VOP go into the same slot: CableCount moves on only with the second
    // assignment.
    SetName(ins.CableTable[ins.RootPage.CableCount].Name, cable.name);
    ins.CableTable[ins.RootPage.CableCount++].Vop = cable.vop;
  }
  // Cables are committed once, ahead of the traces; without cables this commit is skipped, and
  // each trace commits itself.
  ins.CableTableDirty = !cables.empty();
  if (ins.CableTableDirty && Commit(ins)) return true;
  for (const TraceFixture& trace : traces)
    if (AddTraceRecord(ins, trace)) return true;
  return false;
}

// Mounting comes first because the count read from the image decides where new records go. A
// failure midway leaves the traces already committed in the file.
bool AppendTraces(const std::string& path, const std::vector<TraceFixture>& traces) {
  FileInstrument image(path);
  Instrument& ins = *image.ins;
  if (Mount(ins)) return true;
  ins.MemoryOk = true;
  for (const TraceFixture& trace : traces)
    if (AddTraceRecord(ins, trace)) return true;
  return false;
}

}  // namespace varek::test
