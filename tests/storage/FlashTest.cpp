// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "storage/TestDisk.h"
#include "storage/ByteOrder.h"
#include "storage/Eeprom.h"
#include "storage/StoredLayout.h"

namespace varek {
namespace {

// Root page copies with the given counters on the given pages; the format's own copy is wiped.
struct RootCopy {
  uint8_t page;
  uint32_t counter;
};

TEST(Mount, ChoosesTheRootCopyWithTheHighestCounter) {
  struct Case {
    RootCopy a, b;
    uint8_t expected;  // 0: the mount fails
  };
  const Case cases[] = {
      {{10, 5}, {20, 6}, 20}, {{10, 6}, {20, 5}, 10}, {{30, 7}, {12, 7}, 30},
      {{12, 7}, {30, 7}, 30}, {{40, 255}, {41, 256}, 41}, {{41, 256}, {40, 255}, 41},
      {{10, 0}, {10, 0}, 0},
  };
  for (const Case& c : cases) {
    TestDisk disk;
    uint8_t root[256];
    std::memcpy(root, disk.Page(disk.ins->RootPageNumber), 256);
    std::memset(disk.Page(disk.ins->RootPageNumber), 0, 256);
    for (const RootCopy& copy : {c.a, c.b}) {
      Put32(root + 8, copy.counter, ByteOrder::Big);
      std::memcpy(disk.Page(copy.page), root, 256);
    }
    auto mounted = disk.Remount(c.expected == 0);
    if (c.expected == 0) {
      EXPECT_EQ((*mounted)->LastMountFault, MountFault::NoRootPage);
      continue;
    }
    EXPECT_EQ((*mounted)->RootPageNumber, c.expected) << int(c.a.page) << "/" << int(c.b.page);
  }
}

TEST(Mount, RefusesDamagedImages) {
  struct Case {
    const char* what;
    int page, offset;  // page -1: the current root page
    uint8_t value;
    MountFault fault;
  };
  const Case cases[] = {
      {"signature", 0, 2, 'X', MountFault::BadSignature},
      {"N of 4", 0, 8, 4, MountFault::TooFewPages},
      {"N beyond the file", 0, 8, 200, MountFault::FileTooShort},
      {"allocation table at 0", -1, 12, 0, MountFault::BadChainHead},
      {"allocation table above N", -1, 12, 128, MountFault::BadChainHead},
      {"directory at 0", -1, 13, 0, MountFault::BadChainHead},
      {"cable table above N", -1, 15, 255, MountFault::BadChainHead},
      {"241 records", -1, 14, 241, MountFault::CountTooLarge},
      {"65 cable entries", -1, 16, 65, MountFault::CountTooLarge},
      {"directory page free", 3, 1, 0, MountFault::DirectoryUnreadable},  // allocation table page 3
      {"cable chain out of the disk", 3, 2, 200, MountFault::CableTableUnreadable},
  };
  for (const Case& c : cases) {
    TestDisk disk;
    const int page = c.page < 0 ? disk.ins->RootPageNumber : c.page;
    disk.Page(page)[c.offset] = c.value;
    auto mounted = disk.Remount(true);
    EXPECT_EQ((*mounted)->LastMountFault, c.fault) << c.what;
  }
}

TEST(Mount, TheLanguageIsLoadedEvenWhenTheDiskIsUnusable) {
  TestDisk disk;
  disk.ins->HeaderPage.Language = 1;
  ASSERT_FALSE(StoreHeaderPage(*disk.ins));
  disk.Page(disk.ins->RootPageNumber)[0] = 0;  // no root page left
  auto mounted = disk.Remount(true);
  EXPECT_EQ((*mounted)->HeaderPage.Language, 1);
}

// An allocation table with every page used but the listed ones.
void UseAllBut(Instrument& ins, std::initializer_list<int> freePages) {
  for (int page = 1; page <= 127; ++page) ins.AllocationTable[page] = static_cast<uint8_t>(page);
  for (int page : freePages) ins.AllocationTable[page] = 0;
}

TEST(NextFreePage, SearchesCyclicallyAfterTheStart) {
  struct Case {
    std::initializer_list<int> free;
    uint8_t start, expected;
  };
  const Case cases[] = {
      {{1, 50}, 127, 1},  {{1, 50}, 1, 50},  {{1, 50}, 50, 1}, {{1, 50}, 20, 50},
      {{60}, 60, 60},     {{}, 60, 0},       {{127}, 126, 127},
  };
  for (const Case& c : cases) {
    TestDisk disk;
    UseAllBut(*disk.ins, c.free);
    EXPECT_EQ(NextFreePage(*disk.ins, c.start), c.expected) << int(c.start);
  }
}

// The committed image still uses what was released since the last root commit.
TEST(NextFreePage, PagesReleasedSinceTheLastCommitAreNotFree) {
  TestDisk disk;
  UseAllBut(*disk.ins, {10, 20});
  disk.ins->ReleasedSinceCommit[10] = true;
  EXPECT_EQ(NextFreePage(*disk.ins, 5), 20);
  disk.ins->AllocationTable[20] = 20;
  EXPECT_EQ(NextFreePage(*disk.ins, 5), 0);
}

TEST(Chains, AllocateReadReleaseAndMeasure) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  uint8_t source[3 * 256], back[3 * 256] = {};
  for (int i = 0; i < 768; ++i) source[i] = static_cast<uint8_t>(i * 7);
  const uint8_t single = AllocateChain(ins, 0, source);  // 0 counts as 1
  ASSERT_NE(single, 0);
  EXPECT_EQ(ins.AllocationTable[single], single);
  EXPECT_EQ(ChainLength(ins, single), 1);
  const uint8_t first = AllocateChain(ins, 3, source);
  ASSERT_EQ(ChainLength(ins, first), 3);
  ASSERT_FALSE(ReadChain(ins, first, 3, back));
  EXPECT_EQ(std::memcmp(source, back, sizeof back), 0);
  EXPECT_FALSE(ReleaseChain(ins, first));
  EXPECT_EQ(ChainLength(ins, first), 0);
  EXPECT_FALSE(ReleaseChain(ins, first));  // a free head is left alone
  EXPECT_EQ(ChainLength(ins, 100), 0);
}

TEST(Chains, BrokenAndLoopingChainsEndEveryWalk) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  uint8_t buffer[4 * 256];
  // 10 -> 11 -> 12 -> 10: a loop without an end.
  ins.AllocationTable[10] = 11, ins.AllocationTable[11] = 12, ins.AllocationTable[12] = 10;
  EXPECT_EQ(ChainLength(ins, 10), 0);
  EXPECT_FALSE(ReadChain(ins, 10, 4, buffer));  // bounded by the page count asked for
  EXPECT_TRUE(ReleaseChain(ins, 10));
  // 20 -> 21 -> free: broken; 30 -> 200: out of the disk.
  ins.AllocationTable[20] = 21;
  ins.AllocationTable[30] = 200;
  EXPECT_EQ(ChainLength(ins, 20), 0);
  EXPECT_TRUE(ReadChain(ins, 20, 4, buffer));
  EXPECT_TRUE(ReleaseChain(ins, 20));
  EXPECT_EQ(ins.AllocationTable[20], 0);  // what was released stays released
  EXPECT_EQ(ChainLength(ins, 30), 0);
  EXPECT_TRUE(ReadChain(ins, 30, 4, buffer));
  EXPECT_TRUE(ReleaseChain(ins, 30));
  EXPECT_TRUE(ReleaseChain(ins, 0));
}

TEST(Chains, ASuccessorSearchFindingOnlyThePageJustWrittenFailsAndLeaksNothing) {
  TestDisk disk;
  UseAllBut(*disk.ins, {50});
  uint8_t source[2 * 256] = {};
  EXPECT_EQ(AllocateChain(*disk.ins, 2, source), 0);
  EXPECT_EQ(disk.ins->AllocationTable[50], 0);
  EXPECT_EQ(AllocateChain(*disk.ins, 1, source), 50);
}

TEST(Tables, DirectoryAndCableTablePagesFollowTheirCounts) {
  struct Case {
    uint8_t traces, cables, directoryPages, cablePages;
  };
  for (const Case& c : {Case{0, 0, 1, 1}, Case{16, 16, 1, 1}, Case{17, 17, 2, 2}, Case{240, 64, 15, 4}}) {
    TestDisk disk;
    Instrument& ins = *disk.ins;
    ins.RootPage.TraceCount = c.traces;
    ins.RootPage.CableCount = c.cables;
    for (int i = 0; i < c.traces; ++i) ins.TraceDirectory[i].Name[0] = static_cast<char>('A' + i % 26);
    ins.DirectoryDirty = ins.CableTableDirty = true;
    ASSERT_FALSE(Commit(ins));
    EXPECT_EQ(ChainLength(ins, ins.RootPage.DirectoryPage), c.directoryPages);
    EXPECT_EQ(ChainLength(ins, ins.RootPage.CableTablePage), c.cablePages);
    EXPECT_EQ(FreePages(ins), 127 - 2 - c.directoryPages - c.cablePages);
    auto again = disk.Remount();
    for (int i = 0; i < c.traces; ++i) ASSERT_EQ((*again)->TraceDirectory[i].Name[0], 'A' + i % 26);
  }
}

TEST(FreeSpace, CountsPendingRewritesAndNeverWraps) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  EXPECT_EQ(FreePages(ins), 123);
  EXPECT_EQ(DiskShare(ins, 123), 10000u);
  EXPECT_EQ(DiskShare(ins, 1), 81u);
  // A cable table about to grow to 4 pages on a disk with one free page.
  UseAllBut(ins, {77});
  ins.RootPage.CableCount = 64;
  ins.CableTableDirty = true;
  EXPECT_EQ(FreePages(ins), 0);
  ins.MemoryOk = false;
  EXPECT_EQ(FreePages(ins), 0);
}

// The room offered for a record: the pages free in the committed image less the new directory,
// allocation table and root page, and less a reserve for one more rewrite of both tables and the
// root page, so that a record can always be deleted again. With u pages unused, a directory of
// D pages growing to D' and a cable table of C pages that leaves u + D - 2 D' - C - 2.
TEST(FreeSpace, TheRoomOfferedLeavesTheCommitItsPagesAndAReserve) {
  struct Case {
    const char* what;
    uint8_t traces, cables;
    int unused;
    uint8_t room;
  };
  const Case cases[] = {
      {"empty disk", 0, 0, 123, 119},
      {"the 17th record needs a second directory page", 16, 0, 107, 101},
      {"15 records", 15, 0, 108, 104},
      {"two cable table pages", 0, 20, 122, 117},
      {"five pages unused", 0, 0, 5, 1},
      {"four pages unused", 0, 0, 4, 0},
      {"three pages unused", 0, 0, 3, 0},
  };
  for (const Case& c : cases) {
    TestDisk disk;
    Instrument& ins = *disk.ins;
    ins.RootPage.TraceCount = c.traces;
    ins.RootPage.CableCount = c.cables;
    ins.DirectoryDirty = ins.CableTableDirty = true;
    ASSERT_FALSE(Commit(ins)) << c.what;
    int toUse = FreePages(ins) - c.unused;
    for (int page = 1; page <= 127 && toUse > 0; ++page)
      if (ins.AllocationTable[page] == 0) ins.AllocationTable[page] = static_cast<uint8_t>(page), --toUse;
    EXPECT_EQ(FreePagesForTraceData(ins), c.room) << c.what;
  }
}

TEST(FreeSpace, ACableEntryNeedsItsTableThePendingCommitAndTheReserve) {
  struct Case {
    uint8_t cables;
    std::initializer_list<int> free;
    bool room;
  };
  // One directory page stays in use; the cable table has one page, two from 17 entries.
  const Case cases[] = {
      {0, {}, false},
      {0, {30, 31, 32}, false},
      {0, {30, 31, 32, 33}, true},
      {16, {30, 31, 32, 33, 34}, false},  // the 17th entry takes a second table page
      {16, {30, 31, 32, 33, 34, 35}, true},
  };
  for (const Case& c : cases) {
    TestDisk disk;
    Instrument& ins = *disk.ins;
    ins.RootPage.CableCount = c.cables;
    ins.CableTableDirty = true;
    ASSERT_FALSE(Commit(ins));
    for (int page = 1; page <= 127; ++page)
      if (ins.AllocationTable[page] == 0) ins.AllocationTable[page] = static_cast<uint8_t>(page);
    for (int page : c.free) ins.AllocationTable[page] = 0;
    EXPECT_EQ(RoomForCableEntry(ins), c.room) << int(c.cables) << " entries, " << c.free.size() << " free";
  }
  TestDisk disk;
  disk.ins->MemoryOk = false;
  EXPECT_FALSE(RoomForCableEntry(*disk.ins));
}

TEST(Commit, FailedRootCommitKeepsItsFlagAndRaisedCounterAndLeaksNoPage) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  disk.file.readOnly = true;
  ins.RootDirty = true;
  EXPECT_TRUE(Commit(ins));
  EXPECT_TRUE(ins.RootDirty);
  EXPECT_EQ(ins.RootPage.GenerationCounter, 2u);
  disk.file.readOnly = false;
  ASSERT_FALSE(Commit(ins));
  EXPECT_FALSE(ins.RootDirty);
  EXPECT_EQ(ins.RootPage.GenerationCounter, 3u);
  auto again = disk.Remount();
  EXPECT_EQ((*again)->RootPage.GenerationCounter, 3u);
  EXPECT_EQ(FreePages(**again), 123);
}

TEST(Commit, ReadOnlyImageMountsAndRefusesEveryStore) {
  TestDisk disk;
  disk.file.readOnly = true;
  auto mounted = disk.Remount();
  Instrument& ins = **mounted;
  ins.HeaderDirty = true;
  EXPECT_TRUE(Commit(ins));
  ins.HeaderDirty = false;
  ins.CableTableDirty = true;
  EXPECT_TRUE(Commit(ins));
  EXPECT_TRUE(ins.CableTableDirty);
  // Free: the released cable table, allocation table and root page; the failed allocation kept none.
  EXPECT_EQ(FreePages(ins), 123 + 3 - 1);
}

TEST(Commit, RootAndAllocationTableWanderForwardThroughTheDisk) {
  TestDisk disk;
  Instrument& ins = *disk.ins;
  int wraps = 0;
  for (int commit = 0; commit < 300; ++commit) {
    const uint8_t before = ins.RootPageNumber;
    ins.RootDirty = true;
    ASSERT_FALSE(Commit(ins));
    const int step = (ins.RootPageNumber - before + 127) % 127;
    EXPECT_TRUE(step >= 1 && step <= 5) << int(before) << " -> " << int(ins.RootPageNumber);
    wraps += ins.RootPageNumber < before;
  }
  EXPECT_GE(wraps, 2);
  EXPECT_EQ(FreePages(ins), 123);
  auto again = disk.Remount();
  EXPECT_EQ((*again)->RootPageNumber, ins.RootPageNumber);
  EXPECT_EQ((*again)->RootPage.GenerationCounter, 301u);
}

TEST(Commit, ACounterAtItsLimitIsNotWrappedToZero) {
  TestDisk disk;
  disk.ins->RootPage.GenerationCounter = UINT32_MAX;
  disk.ins->RootDirty = true;
  EXPECT_TRUE(Commit(*disk.ins));
}

TEST(Format, MakesAnEmptyDiskAndKeepsTheDeviceSettings) {
  TestDisk disk(255);
  Instrument& ins = *disk.ins;
  std::memcpy(ins.HeaderPage.SerialNumber, "SN 0001       ", 14);
  ins.HeaderPage.UserSet.Block.Vop = 612;
  // A stale root copy with a high counter must not survive the format.
  for (int i = 0; i < 20; ++i) {
    ins.RootDirty = true;
    ASSERT_FALSE(Commit(ins));
  }
  ins.MemoryOk = false;
  ASSERT_FALSE(FormatDisk(ins, 127));
  EXPECT_TRUE(ins.MemoryOk);
  auto again = disk.Remount();
  EXPECT_EQ((*again)->HeaderPage.LastPage, 127);
  EXPECT_EQ((*again)->RootPage.GenerationCounter, 1u);
  EXPECT_EQ(std::memcmp((*again)->HeaderPage.SerialNumber, "SN 0001       ", 14), 0);
  EXPECT_EQ((*again)->HeaderPage.UserSet.Block.Vop, 612);
  EXPECT_EQ(FreePages(**again), 123);
  disk.file.exists = false;
  EXPECT_TRUE(FormatDisk(ins, 127));
  EXPECT_FALSE(ins.MemoryOk);
  EXPECT_TRUE(FormatDisk(ins, 4));
}

}  // namespace
}  // namespace varek
