// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "storage/TestDisk.h"
#include "storage/StoredLayout.h"

namespace varek {
namespace {

void FillSamples(Instrument& ins, uint8_t seed) {
  for (int i = 0; i < kSampleBufferSize; ++i) ins.SampleBuffer[i] = static_cast<uint8_t>(i * 31 + seed);
}

// Saves a new record of zoom step k as the trace memory screen does: count up, write, commit.
void SaveRecord(Instrument& ins, uint8_t k, uint8_t seed) {
  const uint8_t index = ins.RootPage.TraceCount++;
  std::memset(ins.TraceDirectory[index].Name, 'a' + seed % 26, kNameLength);
  ins.RecordHeader = TraceRecordHeader{};
  ins.RecordHeader.ZoomStep = k;
  ins.RecordHeader.Parameters.Block.Range = 24;  // a range the instrument takes
  ins.RecordHeader.Parameters.Block.Vop = static_cast<uint16_t>(400 + seed);
  ins.RecordHeader.Parameters.CompensationCoefficient = 1.5f;
  FillSamples(ins, seed);
  ASSERT_FALSE(WriteTraceRecord(ins, index));
  ASSERT_FALSE(Commit(ins));
}

TEST(TraceRecords, EveryZoomStepSurvivesARemount) {
  TestDisk disk;
  const uint8_t pages[] = {1, 2, 3, 5, 9, 17, 33};
  for (uint8_t k = 0; k <= 6; ++k) {
    SaveRecord(*disk.ins, k, k);
    EXPECT_EQ(disk.ins->TraceDirectory[k].PageCount, pages[k]);
  }
  EXPECT_EQ(FreePages(*disk.ins), 123 - 70);
  auto again = disk.Remount();
  Instrument& ins = **again;
  for (uint8_t k = 0; k <= 6; ++k) {
    std::memset(ins.SampleBuffer, 0, sizeof ins.SampleBuffer);
    ASSERT_FALSE(ReadTraceRecord(ins, k));
    EXPECT_EQ(ins.RecordHeader.ZoomStep, k);
    EXPECT_EQ(ins.RecordHeader.Parameters.Block.Vop, 400 + k);
    EXPECT_EQ(ins.RecordHeader.Parameters.CompensationCoefficient, 1.5f);
    const int stored = pages[k] * 256 - 128;  // samples and what follows them to the page end
    for (int i = 0; i < stored; ++i) ASSERT_EQ(ins.SampleBuffer[i], static_cast<uint8_t>(i * 31 + k)) << i;
    EXPECT_EQ(ins.SampleBuffer[stored], 0);
  }
}

TEST(TraceRecords, DeletingGivesThePagesBack) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  SaveRecord(ins, 6, 1);
  SaveRecord(ins, 0, 2);
  ASSERT_FALSE(DeleteTraceRecord(ins, 0));
  ins.TraceDirectory[0] = ins.TraceDirectory[1];
  ins.RootPage.TraceCount = 1;
  ASSERT_FALSE(Commit(ins));
  auto again = disk.Remount();
  EXPECT_EQ(FreePages(**again), 122);
  ASSERT_FALSE(ReadTraceRecord(**again, 0));
  EXPECT_EQ((*again)->RecordHeader.Parameters.Block.Vop, 402);
}

// A damaged entry or record header fails its own read and leaves the record buffer as it was.
TEST(TraceRecords, DamagedRecordsFailTheirReadOnly) {
  struct Case {
    const char* what;
    int firstPage, pageCount, zoomStep;  // -1 keeps the stored value
  };
  const Case cases[] = {
      {"more pages than the buffer", -1, 65, -1}, {"no pages", -1, 0, -1},
      {"first page 0", 0, -1, -1},                {"first page above N", 200, -1, -1},
      {"zoom step 7", -1, -1, 7},                 {"first page free", 100, -1, -1},
  };
  for (const Case& c : cases) {
    TestDisk disk;
    SaveRecord(*disk.ins, 1, 3);
    SaveRecord(*disk.ins, 0, 4);
    DirectoryEntry& entry = disk.ins->TraceDirectory[0];
    if (c.zoomStep >= 0) disk.Page(entry.FirstPage)[64] = static_cast<uint8_t>(c.zoomStep);
    auto again = disk.Remount();
    Instrument& ins = **again;
    if (c.firstPage >= 0) ins.TraceDirectory[0].FirstPage = static_cast<uint8_t>(c.firstPage);
    if (c.pageCount >= 0) ins.TraceDirectory[0].PageCount = static_cast<uint8_t>(c.pageCount);
    FillSamples(ins, 99);
    ins.RecordHeader.ZoomStep = 5;
    EXPECT_TRUE(ReadTraceRecord(ins, 0)) << c.what;
    EXPECT_EQ(ins.RecordHeader.ZoomStep, 5) << c.what;
    EXPECT_EQ(ins.SampleBuffer[1], static_cast<uint8_t>(31 + 99)) << c.what;
    EXPECT_FALSE(ReadTraceRecord(ins, 1)) << c.what;
  }
}

TEST(TraceRecords, IndexesBeyondTheCountBadZoomStepsAndUnmountedMemoryAreRefused) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  SaveRecord(ins, 0, 0);
  EXPECT_TRUE(ReadTraceRecord(ins, 1));
  EXPECT_TRUE(DeleteTraceRecord(ins, 1));
  EXPECT_TRUE(WriteTraceRecord(ins, 1));
  ins.RootPage.TraceCount = 2;
  ins.RecordHeader.ZoomStep = 7;
  EXPECT_TRUE(WriteTraceRecord(ins, 1));
  // Without mounted memory nothing is read or written.
  ins.MemoryOk = false;
  EXPECT_TRUE(ReadTraceRecord(ins, 0));
  EXPECT_TRUE(DeleteTraceRecord(ins, 0));
  ins.HeaderDirty = true;
  EXPECT_TRUE(Commit(ins));
}

// Marks pages in use until only `count` pages are free in the committed image.
void LeaveFree(Instrument& ins, int count) {
  int toUse = CommittedFreePages(ins) - count;
  for (int page = 1; page <= 127 && toUse > 0; ++page)
    if (ins.AllocationTable[page] == 0 && !ins.ReleasedSinceCommit[page])
      ins.AllocationTable[page] = static_cast<uint8_t>(page), --toUse;
}

// An update that cannot be placed on pages the committed image leaves free is refused before it
// writes or changes anything; with one page more it goes through.
TEST(TraceRecords, AnUpdateThatDoesNotFitIsRefusedBeforeAnythingChanges) {
  enum class Operation { SaveNew, Delete, RootCommit, OverwriteAfterDelete };
  struct Case {
    const char* what;
    Operation operation;
    int freePages;  // pages free in the committed image: the least that fits
  };
  const Case cases[] = {
      {"a 3-page record, its directory page, allocation table and root page", Operation::SaveNew, 6},
      {"a delete: the shorter directory, allocation table and root page", Operation::Delete, 3},
      {"a root page commit", Operation::RootCommit, 2},
      // The old record's 5 pages stay with the committed image until the commit lands.
      {"an overwrite after its delete", Operation::OverwriteAfterDelete, 6},
  };
  for (const Case& c : cases) {
    for (int shortBy : {1, 0}) {
      TestDisk disk;
      Instrument& ins = *disk.ins;
      SaveRecord(ins, 3, 1);  // 5 pages
      LeaveFree(ins, c.freePages - shortBy);
      if (c.operation == Operation::OverwriteAfterDelete) {
        ASSERT_FALSE(DeleteTraceRecord(ins, 0));
      }
      const std::vector<uint8_t> image = disk.file.bytes;
      const DirectoryEntry entry = ins.TraceDirectory[0];
      const bool wasDirty = ins.DirectoryDirty;
      bool failed = false;
      switch (c.operation) {
        case Operation::SaveNew:
          ins.RecordHeader.ZoomStep = 2;  // 3 pages
          ++ins.RootPage.TraceCount;
          failed = WriteTraceRecord(ins, 1) || Commit(ins);
          break;
        case Operation::Delete:
          failed = DeleteTraceRecord(ins, 0);
          ins.RootPage.TraceCount = 0;
          failed = failed || Commit(ins);
          break;
        case Operation::RootCommit:
          ins.RootDirty = true;
          failed = Commit(ins);
          break;
        case Operation::OverwriteAfterDelete:
          ins.RecordHeader.ZoomStep = 2;  // 3 pages
          failed = WriteTraceRecord(ins, 0) || Commit(ins);
          break;
      }
      EXPECT_EQ(failed, shortBy == 1) << c.what;
      if (!failed) continue;
      EXPECT_TRUE(disk.file.bytes == image) << c.what << ": written although refused";
      EXPECT_EQ(ins.TraceDirectory[0].FirstPage, entry.FirstPage) << c.what;
      EXPECT_EQ(ins.TraceDirectory[0].PageCount, entry.PageCount) << c.what;
      EXPECT_EQ(ins.DirectoryDirty, wasDirty) << c.what;
    }
  }
}

// The header page is rewritten in place: a full disk still takes a settings save.
TEST(TraceRecords, AFullDiskStillSavesTheHeaderPage) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  LeaveFree(ins, 0);
  ins.HeaderPage.Language = 1;
  ins.HeaderDirty = true;
  ASSERT_FALSE(Commit(ins));
  EXPECT_EQ((*disk.Remount())->HeaderPage.Language, 1);
}

}  // namespace
}  // namespace varek
