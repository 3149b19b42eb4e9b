// SPDX-License-Identifier: GPL-3.0-or-later
// A memory filled as far as the instrument allows: a record is still overwritten (the old one
// released and committed first), and a power cut at any write of it loses no other record.
#include "records/MemoryScreen.h"
#include "storage/DiskCheck.h"
#include "storage/Flash.h"

#include "records/RecordScreens.h"

namespace varek::test {
namespace {

constexpr uint8_t kZoomStep = 2;  // 3 pages a record

// Records "R0", "R1", ... of zoom step 2 saved until no new one fits; sample s of record n is s ^ n.
struct FullMemory : DrivenDisk {
  FullMemory(uint8_t lastPage, int cut) : DrivenDisk(lastPage), cutFile(image, cut, 10) {
    Instrument& i = d.ins();
    while (FreePagesForTraceData(i) >= RecordPages(kZoomStep)) {
      const auto n = i.RootPage.TraceCount;
      DirectoryEntry& entry = i.TraceDirectory[n];
      NameToStored(PaddedName("R" + std::to_string(n)).c_str(), entry.Name);
      i.RootPage.TraceCount = static_cast<uint8_t>(n + 1);
      i.RecordHeader.Parameters.Block = static_cast<ParameterBlock&>(i);
      i.RecordHeader.ZoomStep = kZoomStep;
      for (int s = 0; s < (128 << kZoomStep); ++s) i.SampleBuffer[s] = static_cast<uint8_t>(s ^ n);
      EXPECT_FALSE(WriteTraceRecord(i, n));
      EXPECT_FALSE(Commit(i));
    }
    records = i.RootPage.TraceCount;
    i.FileLayer = &cutFile;
  }

  // Memory, Save, not a new record, record R0, zoom step 2, the averaging offered, the name as it
  // was, written.
  void OverwriteFirst() {
    d.Run([](Instrument& running) { MemoryScreen(running); });
    const Key keys[] = {KeyRight, KeyF, KeyF, KeyRight, KeyF, KeyRight, KeyRight, KeyF, KeyF, KeyLeft, KeyF,
                        KeyLeft, KeyF};
    for (Key key : keys) d.Click(key);
  }

  PowerCutFile cutFile;
  int records = 0;
};

// The names and samples of the records as a fresh instrument finds them; "" for one it cannot read.
std::vector<std::pair<std::string, std::string>> Stored(MemoryEepromFile& image) {
  TestInstrument fresh(&image);
  EXPECT_FALSE(Mount(*fresh));
  fresh->MemoryOk = true;
  std::vector<std::pair<std::string, std::string>> found;
  for (uint8_t i = 0; i < fresh->RootPage.TraceCount; ++i) {
    char name[14];
    NameFromStored(fresh->TraceDirectory[i].Name, name);
    const bool unreadable = ReadTraceRecord(*fresh, i);
    found.emplace_back(std::string(name, 14), unreadable ? "" : std::string(fresh->SampleBuffer, fresh->SampleBuffer + (128 << kZoomStep)));
  }
  return found;
}

std::string SamplesOf(int n) {
  std::string samples;
  for (int s = 0; s < (128 << kZoomStep); ++s) samples += static_cast<char>(s ^ n);
  return samples;
}

TEST(FullMemory, ARecordIsOverwrittenAndAPowerCutLosesOnlyTheReplacedOne) {
  for (uint8_t lastPage : {uint8_t{127}, uint8_t{255}}) {
    FullMemory whole(lastPage, 1 << 30);
    ASSERT_GT(whole.records, 3);
    whole.OverwriteFirst();
    const auto after = Stored(whole.image);
    ASSERT_EQ(static_cast<int>(after.size()), whole.records) << int(lastPage);
    EXPECT_EQ(after[0].first, PaddedName("R0"));
    EXPECT_NE(after[0].second, SamplesOf(0)) << "the new trace is stored in the first place";
    const int writes = static_cast<int>(whole.cutFile.pagesWritten.size());
    ASSERT_GT(writes, 0);

    int replacedLost = 0;
    for (int cut = 0; cut < writes; ++cut) {
      FullMemory memory(lastPage, cut);
      memory.OverwriteFirst();
      const auto found = Stored(memory.image);
      // Every record but R0 is there, in order and whole; R0 is there (old or new) or gone.
      const bool replacedThere = !found.empty() && found[0].first == PaddedName("R0");
      replacedLost += !replacedThere;
      ASSERT_EQ(static_cast<int>(found.size()), memory.records - (replacedThere ? 0 : 1)) << "cut " << cut;
      if (replacedThere) {
        EXPECT_FALSE(found[0].second.empty()) << "cut " << cut;
      }
      for (int n = 1; n < memory.records; ++n) {
        const auto& [name, samples] = found[static_cast<size_t>(n - (replacedThere ? 0 : 1))];
        EXPECT_EQ(name, PaddedName("R" + std::to_string(n))) << "cut " << cut;
        EXPECT_EQ(samples, SamplesOf(n)) << "cut " << cut << ", record R" << n;
      }
    }
    std::cout << int(lastPage) + 1 << " pages: " << writes << " writes, the replaced record lost at " << replacedLost
              << " cuts, no other record lost\n";
  }
}

}  // namespace
}  // namespace varek::test
