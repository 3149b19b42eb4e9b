#include <gtest/gtest.h>

#include <cstring>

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

// Overwriting a record on a full disk: the new record takes the pages the update released, here
// the old directory page. The commit's own preparation must not release that page a second time.
TEST(TraceRecords, OverwriteOnAFullDiskNeverReleasesTheNewRecord) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  SaveRecord(ins, 0, 1);  // record 5, directory 6, allocation table 7, root 8
  ASSERT_EQ(ins.TraceDirectory[0].FirstPage, 5);
  ASSERT_EQ(ins.RootPage.DirectoryPage, 6);
  for (int page = 1; page <= 127; ++page)
    if (ins.AllocationTable[page] == 0) ins.AllocationTable[page] = static_cast<uint8_t>(page);
  ASSERT_FALSE(DeleteTraceRecord(ins, 0));
  ins.RecordHeader.ZoomStep = 1;
  FillSamples(ins, 50);
  ASSERT_FALSE(WriteTraceRecord(ins, 0));
  const uint8_t first = ins.TraceDirectory[0].FirstPage;
  ASSERT_EQ(ChainLength(ins, first), 2);
  EXPECT_TRUE(Commit(ins));  // no room left for directory, allocation table and root page
  EXPECT_EQ(ChainLength(ins, first), 2);
}

}  // namespace
}  // namespace varek
