// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Instrument.h"
#include "storage/DiskPages.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

// Where a fresh disk keeps its system pages; commits move them on from there.
constexpr uint8_t kFreshDirectoryPage = 1;
constexpr uint8_t kFreshCablePage = 2;
constexpr uint8_t kFreshTablePage = 3;
constexpr uint8_t kFreshRootPage = 4;

bool WriteEmptyDisk(Instrument& ins, uint8_t lastPage) {
  // Clearing every page also removes old root page copies whose counters would outrank the new one.
  const uint8_t zero[kPageSize] = {};
  for (int page = 1; page <= lastPage; ++page)
    if (WritePage(ins, static_cast<uint8_t>(page), zero)) return true;
  uint8_t root[kPageSize];
  EncodeRootPage(ins.RootPage, root);
  return WritePage(ins, kFreshTablePage, ins.AllocationTable) || WritePage(ins, kFreshRootPage, root) ||
         StoreHeaderPage(ins) || DropPagesAfter(ins, lastPage);
}

}  // namespace

bool FormatDisk(Instrument& ins, uint8_t lastPage) {
  if (lastPage <= kFreshRootPage) return true;
  ins.HeaderPage.LastPage = lastPage;
  ins.RootPage = RootPageData{};
  ins.RootPage.GenerationCounter = 1;
  ins.RootPage.AllocationTablePage = kFreshTablePage;
  ins.RootPage.DirectoryPage = kFreshDirectoryPage;
  ins.RootPage.CableTablePage = kFreshCablePage;
  for (uint8_t& link : ins.AllocationTable) link = 0;
  for (uint8_t page : {kFreshDirectoryPage, kFreshCablePage, kFreshTablePage, kFreshRootPage})
    ins.AllocationTable[page] = page;
  for (DirectoryEntry& entry : ins.TraceDirectory) entry = DirectoryEntry{};
  for (CableEntry& entry : ins.CableTable) entry = CableEntry{};
  ins.RootPageNumber = kFreshRootPage;
  ResetCommitState(ins);
  ins.MemoryOk = !WriteEmptyDisk(ins, lastPage);
  // Every page 0..N was just written, so each is known from its write.
  ins.ImageContentKnown = ins.MemoryOk;
  if (ins.MemoryOk) ins.panel.NotifyMemoryCommitted();
  return !ins.MemoryOk;
}

}  // namespace varek
