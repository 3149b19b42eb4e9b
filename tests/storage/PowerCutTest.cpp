// SPDX-License-Identifier: GPL-3.0-or-later
// Power cuts at every write of a workload of commits: after each cut the image must mount, hold no
// broken, shared or lost page, and show either the last committed state or the state the
// interrupted commit was making, with every record readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iostream>
#include <random>
#include <vector>

#include "storage/DiskCheck.h"
#include "storage/DiskPages.h"
#include "storage/StoredLayout.h"
#include "storage/TestDisk.h"

namespace varek {
namespace {

using State = std::vector<uint8_t>;

unsigned Draw(std::mt19937& random) { return static_cast<unsigned>(random()); }

void Append(State& state, const uint8_t* bytes, size_t count) { state.insert(state.end(), bytes, bytes + count); }

// What a user sees of a disk, whatever pages it lies on.
State LogicalState(Instrument& ins) {
  State state;
  uint8_t page[kPageSize];
  EncodeHeaderPage(ins.HeaderPage, page);
  Append(state, page, kPageSize);
  EncodeRootPage(ins.RootPage, page);
  std::memset(page + 8, 0, 6);  // generation counter, allocation table and directory page
  page[15] = 0;                 // cable table page
  Append(state, page, kPageSize);
  for (uint8_t i = 0; i < ins.RootPage.TraceCount; ++i) {
    const DirectoryEntry& entry = ins.TraceDirectory[i];
    Append(state, reinterpret_cast<const uint8_t*>(entry.Name), kNameLength);
    state.push_back(entry.PageCount);
    if (ReadTraceRecord(ins, i)) {
      state.push_back(0xEE);  // unreadable
      continue;
    }
    EncodeRecordHeader(ins.RecordHeader, page);
    Append(state, page, kRecordHeaderSize);
    Append(state, ins.SampleBuffer, entry.PageCount * kPageSize - kRecordHeaderSize);
  }
  for (uint8_t i = 0; i < ins.RootPage.CableCount; ++i) {
    Append(state, reinterpret_cast<const uint8_t*>(ins.CableTable[i].Name), kNameLength);
    state.push_back(static_cast<uint8_t>(ins.CableTable[i].Vop >> 8));
    state.push_back(static_cast<uint8_t>(ins.CableTable[i].Vop));
  }
  return state;
}

// The operations of the trace memory, cable table, settings and shutdown screens, each ending in
// one commit. The screens offer the room the file system reports; with `fill` a save takes all of
// it, and every fourth new record and some cable entries ask for more than is offered, which the file
// system must refuse without writing. Without `fill` saves leave room to spare, as on a disk with
// free space.
class Workload {
 public:
  explicit Workload(bool fill) : fill_(fill) {}

  // Runs operation `n`; true when it failed (refused, or a write failed). A refused operation is
  // undone in memory as its screen does.
  bool Step(Instrument& ins, int n) {
    std::mt19937 random(static_cast<unsigned>(1000 + n));
    const unsigned choice = Draw(random) % 20;
    RootPageData& root = ins.RootPage;
    if (choice < 7 && root.TraceCount < kMaxTraceRecords) return SaveNew(ins, random, n);
    if (choice < 10 && root.TraceCount > 0) return Delete(ins, random);
    if (choice < 13 && root.TraceCount > 0) return Overwrite(ins, random, n);
    if (choice < 17) return EditCables(ins, random);
    if (choice < 18) {
      ins.HeaderPage.UserSet.Block.Vop = static_cast<uint16_t>(Draw(random));
      ins.HeaderPage.Language = static_cast<uint8_t>(Draw(random) % 2);
      ins.HeaderPage.UserSetExtension.RightParameter = static_cast<uint8_t>(Draw(random) % 4);
      ins.HeaderDirty = true;
    } else {
      root.LastStateSet.Block.Range = static_cast<uint8_t>(Draw(random));
      root.ShutdownBackupSet.CompensationStart = static_cast<int32_t>(Draw(random));
      root.SecondTraceShiftX = static_cast<int8_t>(Draw(random));
      ins.RootDirty = true;
    }
    return Commit(ins);
  }

 private:
  // Pages a save may take: what the screens offer, less the commit's pages without `fill`.
  uint8_t Room(Instrument& ins) {
    const int reserve = fill_ ? 0 : TablePages(static_cast<uint8_t>(ins.RootPage.TraceCount + 1)) + 2;
    return static_cast<uint8_t>(std::max(0, FreePagesForTraceData(ins) - reserve));
  }

  static bool PickZoomStep(std::mt19937& random, uint8_t room, uint8_t& k) {
    k = static_cast<uint8_t>(Draw(random) % 7);
    while (k > 0 && RecordPages(k) > room) --k;
    return RecordPages(k) <= room;
  }

  static void TakeTrace(Instrument& ins, uint8_t index, uint8_t k, int n) {
    std::memset(ins.TraceDirectory[index].Name, 'A' + n % 26, kNameLength);
    ins.RecordHeader = TraceRecordHeader{};
    ins.RecordHeader.ZoomStep = k;
    ins.RecordHeader.Parameters.Block.Range = 24;  // a range the instrument takes
    ins.RecordHeader.Parameters.Block.WindowStart = n;
    for (int i = 0; i < kSampleBufferSize; ++i) ins.SampleBuffer[i] = static_cast<uint8_t>(i ^ n);
  }

  bool SaveNew(Instrument& ins, std::mt19937& random, int n) {
    uint8_t k;
    if (fill_ && n % 4 == 0) {
      k = 6;  // the largest record, whatever the room
    } else if (!PickZoomStep(random, Room(ins), k)) {
      return ins.RootPage.TraceCount > 0 && Delete(ins, random);
    }
    const uint8_t index = ins.RootPage.TraceCount++;
    TakeTrace(ins, index, k, n);
    if (!WriteTraceRecord(ins, index)) return Commit(ins);
    --ins.RootPage.TraceCount;  // the screen drops the new entry again
    return true;
  }

  bool Delete(Instrument& ins, std::mt19937& random) {
    const uint8_t index = static_cast<uint8_t>(Draw(random) % ins.RootPage.TraceCount);
    if (DeleteTraceRecord(ins, index)) return true;
    RootPageData& root = ins.RootPage;
    std::copy(ins.TraceDirectory + index + 1, ins.TraceDirectory + root.TraceCount, ins.TraceDirectory + index);
    --root.TraceCount;
    return Commit(ins);
  }

  bool Overwrite(Instrument& ins, std::mt19937& random, int n) {
    const uint8_t index = static_cast<uint8_t>(Draw(random) % ins.RootPage.TraceCount);
    uint8_t k;
    if (!PickZoomStep(random, Room(ins), k)) return Commit(ins);
    if (DeleteTraceRecord(ins, index)) return true;
    TakeTrace(ins, index, k, n);
    return WriteTraceRecord(ins, index) || Commit(ins);
  }

  bool EditCables(Instrument& ins, std::mt19937& random) {
    RootPageData& root = ins.RootPage;
    const unsigned action = Draw(random) % 4;
    const bool overreach = fill_ && action == 3;
    const bool room = overreach || (RoomForCableEntry(ins) && (fill_ || FreePages(ins) >= TablePages(root.CableCount) + 3));
    bool added = false;
    if ((action == 0 || action == 3 || root.CableCount == 0) && root.CableCount < 63 && room) {
      std::memset(ins.CableTable[root.CableCount].Name, 'a' + root.CableCount % 26, kNameLength);
      ins.CableTable[root.CableCount++].Vop = static_cast<uint16_t>(Draw(random));
      added = true;
    } else if (action == 1 && root.CableCount > 0) {
      ins.CableTable[Draw(random) % root.CableCount].Vop = static_cast<uint16_t>(Draw(random));
    } else if (root.CableCount > 0) {
      const unsigned index = Draw(random) % root.CableCount;
      std::copy(ins.CableTable + index + 1, ins.CableTable + root.CableCount, ins.CableTable + index);
      --root.CableCount;
    }
    ins.CableTableDirty = true;
    if (!added || PendingCommitFits(ins)) return Commit(ins);
    EXPECT_TRUE(Commit(ins));  // refused without a write; the screen takes the entry back
    --root.CableCount;
    ins.CableTableDirty = false;
    return true;
  }

  bool fill_;
};

struct Reference {
  std::vector<State> states;     // states[j]: after j operations
  std::vector<int> writesBefore; // writesBefore[j]: writes done before operation j began
  std::vector<bool> exposed;     // operation j overwrote a page of the committed image
  std::vector<bool> header;      // operation j rewrote the header page in place
  int refused = 0;               // operations refused for want of room
};

Reference RunReference(const std::vector<uint8_t>& image, Workload& workload, int operations) {
  Reference ref;
  MemoryEepromFile file(image);
  PowerCutFile recorder(file, INT_MAX, 0);
  TestInstrument ins(&recorder);
  EXPECT_FALSE(Mount(*ins));
  ins->MemoryOk = true;
  for (int n = 0;; ++n) {
    TestInstrument view(&file);
    EXPECT_FALSE(Mount(*view));
    view->MemoryOk = true;
    ref.states.push_back(LogicalState(*view));
    ref.writesBefore.push_back(static_cast<int>(recorder.pagesWritten.size()));
    if (n == operations) break;
    uint8_t committed[256];
    std::memcpy(committed, ins->AllocationTable, sizeof committed);
    if (workload.Step(*ins, n)) {
      ++ref.refused;
      EXPECT_EQ(recorder.pagesWritten.size(), static_cast<size_t>(ref.writesBefore.back()))
          << "operation " << n << " was refused after writing";
    }
    bool exposed = false, header = false;
    for (size_t w = static_cast<size_t>(ref.writesBefore.back()); w < recorder.pagesWritten.size(); ++w) {
      const uint8_t page = recorder.pagesWritten[w];
      header |= page == 0;
      exposed |= page != 0 && committed[page] != 0;
    }
    ref.exposed.push_back(exposed);
    ref.header.push_back(header);
  }
  return ref;
}

struct Figures {
  int cuts = 0, consistent = 0, lost = 0, tornHeader = 0, exposedOperations = 0, refused = 0;
};

// Cuts the power at every write of the workload, clean and torn after 10 and 100 bytes. A cut
// torn inside the header page's own write is the one loss that cannot be avoided: the header page
// is a single copy at a fixed place.
Figures CutEverywhere(bool fill, int operations) {
  TestDisk disk;
  Workload workload(fill);
  const Reference ref = RunReference(disk.file.bytes, workload, operations);
  Figures figures;
  figures.refused = ref.refused;
  for (bool exposed : ref.exposed) figures.exposedOperations += exposed;
  const int totalWrites = ref.writesBefore.back();
  for (uint32_t torn : {0u, 10u, 100u}) {
    for (int cut = 0; cut < totalWrites; ++cut) {
      MemoryEepromFile file(disk.file.bytes);
      PowerCutFile layer(file, cut, torn);
      TestInstrument ins(&layer);
      EXPECT_FALSE(Mount(*ins));
      ins->MemoryOk = true;
      int done = 0;
      for (; done < operations; ++done) {
        workload.Step(*ins, done);
        if (layer.PowerIsCut()) break;
      }
      EXPECT_TRUE(layer.PowerIsCut());
      ++figures.cuts;

      TestInstrument after(&file);
      const bool mounted = !Mount(*after);
      after->MemoryOk = mounted;
      const bool sound = mounted && CheckDisk(*after).empty();
      const State state = mounted ? LogicalState(*after) : State{};
      const bool consistent = sound && (state == ref.states[done] || state == ref.states[done + 1]);
      if (consistent) {
        ++figures.consistent;
      } else if (torn > 0 && ref.header[done]) {
        ++figures.tornHeader;
      } else {
        ++figures.lost;
        ADD_FAILURE() << "cut at write " << cut << " (torn " << torn << ") in operation " << done
                      << (mounted ? "" : ": the image does not mount") << (sound ? "" : ": damaged disk");
      }
    }
  }
  std::cout << (fill ? "filling the disk" : "with free space") << ": " << operations << " operations ("
            << figures.refused << " refused for want of room, " << figures.exposedOperations
            << " writing over the committed image); " << figures.cuts << " cut points (clean and torn), "
            << figures.consistent << " consistent, " << figures.lost << " losses of committed data, "
            << figures.tornHeader << " torn header page writes\n";
  return figures;
}

TEST(PowerCut, EveryCutWithFreeSpaceLeavesACommittedState) {
  const Figures figures = CutEverywhere(false, 120);
  EXPECT_EQ(figures.exposedOperations, 0);
  EXPECT_EQ(figures.lost, 0);
  EXPECT_GT(figures.cuts, 1000);
}

// Filling the disk: no operation writes over the committed image, whatever asks for more room
// than there is is refused before it writes, and every cut leaves a committed state.
TEST(PowerCut, EveryCutOnAFillingDiskLeavesACommittedState) {
  const Figures figures = CutEverywhere(true, 120);
  EXPECT_GT(figures.refused, 0);
  EXPECT_EQ(figures.exposedOperations, 0);
  EXPECT_EQ(figures.lost, 0);
  EXPECT_GT(figures.cuts, 1000);
}

}  // namespace
}  // namespace varek
