// SPDX-License-Identifier: GPL-3.0-or-later
// Free space and the placement rule: an update is written only to pages the committed image leaves
// free, so the last committed state survives a power cut at any write. The room the screens offer
// also keeps a reserve, so that after any save the tables and root page can be rewritten once more
// and a record or cable entry can always be deleted.
#include <algorithm>

#include "core/Instrument.h"
#include "storage/DiskPages.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// What an update places when it is committed: a record written before the commit, the tables it
// rewrites at their new size, and always the allocation table and the root page.
struct UpdatePlan {
  int recordPages = 0;
  bool directory = false;
  uint8_t traceCount = 0;
  bool cableTable = false;
  uint8_t cableCount = 0;
};

UpdatePlan PendingPlan(const Instrument& ins) {
  UpdatePlan plan;
  plan.directory = ins.DirectoryDirty;
  plan.traceCount = ins.RootPage.TraceCount;
  plan.cableTable = ins.CableTableDirty;
  plan.cableCount = ins.RootPage.CableCount;
  return plan;
}

// Pages the plan takes before its root page lands.
int PagesTaken(const UpdatePlan& plan) {
  return plan.recordPages + (plan.directory ? TablePages(plan.traceCount) : 0) +
         (plan.cableTable ? TablePages(plan.cableCount) : 0) + 2;
}

bool Placeable(Instrument& ins, const UpdatePlan& plan) { return PagesTaken(plan) <= CommittedFreePages(ins); }

int UnusedPages(const Instrument& ins) {
  int free = 0;
  for (int page = 1; page <= LastDiskPage(ins); ++page) free += ins.AllocationTable[page] == 0;
  return free;
}

// Pages free once the plan is committed: what is free now (released pages included), the old
// chains of the rewritten tables, less the new tables and the record. The new allocation table and
// root page take the places of the old two, unless those are already counted as free.
int FreeAfterCommit(Instrument& ins, const UpdatePlan& plan) {
  const RootPageData& root = ins.RootPage;
  int free = UnusedPages(ins) - plan.recordPages - (ins.RootPagesReleased ? 2 : 0);
  if (plan.directory) {
    free += ins.DirectoryChainReleased ? 0 : ChainLength(ins, root.DirectoryPage);
    free -= TablePages(plan.traceCount);
  }
  if (plan.cableTable) {
    free += ins.CableChainReleased ? 0 : ChainLength(ins, root.CableTablePage);
    free -= TablePages(plan.cableCount);
  }
  return free;
}

// Pages a later commit rewriting both tables and the root page needs.
int Reserve(const UpdatePlan& plan) { return TablePages(plan.traceCount) + TablePages(plan.cableCount) + 2; }

// The most record pages a save under `plan` can take now and still leave the reserve.
int RecordRoom(Instrument& ins, const UpdatePlan& plan) {
  const int placeable = CommittedFreePages(ins) - PagesTaken(plan);
  const int keepingReserve = FreeAfterCommit(ins, plan) - Reserve(plan);
  return std::clamp(std::min(placeable, keepingReserve), 0, 255);
}

}  // namespace

uint8_t CommittedFreePages(Instrument& ins) {
  bool linked[256];
  MarkLinkedPages(ins, linked);
  int free = 0;
  for (int page = 1; page <= LastDiskPage(ins); ++page)
    free += ins.AllocationTable[page] == 0 && !ins.ReleasedSinceCommit[page] && !linked[page];
  return static_cast<uint8_t>(free);
}

bool PendingCommitFits(Instrument& ins) {
  const bool rootRewritten = ins.RootDirty || ins.DirectoryDirty || ins.CableTableDirty;
  if (!rootRewritten) return true;  // the header page alone is rewritten in place
  // A counter that would wrap to 0 makes a copy the mount never chooses.
  return ins.RootPage.GenerationCounter != UINT32_MAX && Placeable(ins, PendingPlan(ins));
}

bool RecordWriteFits(Instrument& ins, uint8_t recordPages) {
  UpdatePlan plan = PendingPlan(ins);
  plan.recordPages = recordPages;
  plan.directory = true;
  return ins.RootPage.GenerationCounter != UINT32_MAX && Placeable(ins, plan);
}

bool RecordDeleteFits(Instrument& ins) {
  UpdatePlan plan = PendingPlan(ins);
  plan.directory = true;
  plan.traceCount = static_cast<uint8_t>(plan.traceCount - (plan.traceCount > 0));  // the caller drops the entry
  return ins.RootPage.GenerationCounter != UINT32_MAX && Placeable(ins, plan);
}

uint8_t FreePages(Instrument& ins) {
  if (!ins.MemoryOk) return 0;
  int free = UnusedPages(ins);
  const RootPageData& root = ins.RootPage;
  if (ins.CableTableDirty) {
    free += ins.CableChainReleased ? 0 : ChainLength(ins, root.CableTablePage);
    free -= TablePages(root.CableCount);
  }
  if (ins.DirectoryDirty) {
    free += ins.DirectoryChainReleased ? 0 : ChainLength(ins, root.DirectoryPage);
    free -= TablePages(root.TraceCount);
  }
  return static_cast<uint8_t>(free < 0 ? 0 : free);  // never wraps below 0
}

bool RoomForCableEntry(Instrument& ins) {
  if (!ins.MemoryOk) return false;
  UpdatePlan plan = PendingPlan(ins);
  plan.cableTable = true;
  plan.cableCount = static_cast<uint8_t>(std::min<int>(plan.cableCount + 1, kCableSlots));
  return Placeable(ins, plan) && FreeAfterCommit(ins, plan) >= Reserve(plan);
}

uint8_t FreePagesForTraceData(Instrument& ins) {
  if (!ins.MemoryOk) return 0;
  UpdatePlan plan = PendingPlan(ins);
  plan.directory = true;
  plan.traceCount = static_cast<uint8_t>(std::min<int>(plan.traceCount + 1, kMaxTraceRecords));
  return static_cast<uint8_t>(RecordRoom(ins, plan));
}

uint8_t FreePagesForOverwrite(Instrument& ins, uint8_t index) {
  if (!ins.MemoryOk || index >= ins.RootPage.TraceCount) return 0;
  const int count = ins.RootPage.TraceCount;
  // Beside the old record, in one commit: the old pages are free only once it has landed.
  UpdatePlan beside = PendingPlan(ins);
  beside.directory = true;
  const int oneCommit = CommittedFreePages(ins) - PagesTaken(beside);
  // The old record released and committed first, then the new one: the second commit may use every
  // page the first one left free, the old record's among them.
  int twoCommits = 0;
  if (RecordDeleteFits(ins)) {
    UpdatePlan dropOld = PendingPlan(ins);
    dropOld.directory = true;
    dropOld.traceCount = static_cast<uint8_t>(count - 1);
    const int freeAfterFirst = FreeAfterCommit(ins, dropOld) + ChainLength(ins, ins.TraceDirectory[index].FirstPage);
    twoCommits = freeAfterFirst - TablePages(static_cast<uint8_t>(count)) - 2;
  }
  return static_cast<uint8_t>(std::clamp(std::max(oneCommit, twoCommits), 0, 255));
}

bool OverwriteFitsBeside(Instrument& ins, uint8_t recordPages) {
  UpdatePlan beside = PendingPlan(ins);
  beside.directory = true;
  beside.recordPages = recordPages;
  return ins.RootPage.GenerationCounter != UINT32_MAX && Placeable(ins, beside);
}

uint32_t DiskShare(Instrument& ins, uint8_t pages) {
  const int capacity = LastDiskPage(ins) - 4;
  return capacity <= 0 ? 0 : static_cast<uint32_t>(pages) * 10000u / static_cast<uint32_t>(capacity);
}

}  // namespace varek
