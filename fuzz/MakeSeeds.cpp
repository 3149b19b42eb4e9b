// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the fuzz targets into the directory given: sound images (empty, in use,
// after many commits) and damaged ones.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "storage/Flash.h"
#include "support/MemoryEeprom.h"

namespace varek {
namespace {

using Image = std::vector<uint8_t>;

Image Formatted(uint8_t lastPage) {
  MemoryEepromFile file(Image(size_t{256} * (lastPage + 1u)));
  TestInstrument ins(&file);
  FormatDisk(*ins, lastPage);
  return file.bytes;
}

// A disk in use: records of every zoom step, cables, deletions, a wrapped-around root page.
Image InUse() {
  MemoryEepromFile file(Formatted(127));
  TestInstrument ins(&file);
  Mount(*ins);
  ins->MemoryOk = true;
  RootPageData& root = ins->RootPage;
  for (int round = 0; round < 40; ++round) {
    const auto k = static_cast<uint8_t>(round % 5);
    if (FreePagesForTraceData(*ins) < RecordPages(k) + 4 && root.TraceCount > 0 && !DeleteTraceRecord(*ins, 0)) {
      std::memmove(ins->TraceDirectory, ins->TraceDirectory + 1, sizeof(DirectoryEntry) * --root.TraceCount);
      Commit(*ins);
    }
    const uint8_t index = root.TraceCount++;
    std::memset(ins->TraceDirectory[index].Name, 'A' + round % 26, kNameLength);
    ins->RecordHeader.ZoomStep = k;
    for (int i = 0; i < 1024; ++i) ins->SampleBuffer[i] = static_cast<uint8_t>(i + round);
    WriteTraceRecord(*ins, index);
    if (root.CableCount < 20) ins->CableTable[root.CableCount++].Vop = static_cast<uint16_t>(400 + round);
    ins->CableTableDirty = true;
    Commit(*ins);
  }
  return file.bytes;
}

void Save(const std::string& directory, const char* name, const Image& image) {
  std::ofstream(directory + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

}  // namespace
}  // namespace varek

int main(int argc, char** argv) {
  using namespace varek;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIRECTORY\n");
    return 2;
  }
  const std::string directory = argv[1];
  const Image empty = Formatted(127), used = InUse();
  Save(directory, "empty-32k", empty);
  Save(directory, "empty-64k", Formatted(255));
  Save(directory, "in-use", used);
  Save(directory, "short", Image(used.begin(), used.begin() + 3000));
  Image damaged = used;
  // Find the current root page (the copy with the highest counter) and damage what it names.
  TestInstrument probe(nullptr);
  MemoryEepromFile file(used);
  probe->FileLayer = &file;
  Mount(*probe);
  const int root = probe->RootPageNumber * 256;
  Image counts = used;
  counts[root + 14] = 241;
  Save(directory, "too-many-records", counts);
  Image loop = used;
  const int table = probe->RootPage.AllocationTablePage * 256;
  loop[table + probe->RootPage.DirectoryPage] = probe->TraceDirectory[0].FirstPage;
  loop[table + probe->TraceDirectory[0].FirstPage] = probe->RootPage.DirectoryPage;
  Save(directory, "looping-chains", loop);
  damaged[probe->TraceDirectory[0].FirstPage * 256 + 64] = 9;  // zoom step 9
  damaged[probe->RootPage.DirectoryPage * 256 + 15] = 200;   // first entry: 200 pages
  Save(directory, "damaged-records", damaged);
  Image tiny = empty;
  tiny[8] = 4;
  Save(directory, "four-pages", tiny);
  return 0;
}
