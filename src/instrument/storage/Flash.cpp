// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Flash.h"

#include <cstring>

#include "core/Instrument.h"
#include "storage/DiskPages.h"
#include "storage/Eeprom.h"
#include "storage/StoredLayout.h"

namespace varek {

uint8_t NextFreePage(Instrument& ins, uint8_t start) {
  const int n = LastDiskPage(ins);
  if (n == 0) return 0;
  // Pages released since the last root commit still belong to the committed image: a power cut
  // before the next root page lands must find them as they were, so they are never handed out; nor
  // is a free page that a damaged chain still runs through.
  bool linked[256];
  MarkLinkedPages(ins, linked);
  for (int i = 1; i <= n; ++i) {
    const auto page = static_cast<uint8_t>((start - 1 + i + n) % n + 1);
    if (ins.AllocationTable[page] == 0 && !ins.ReleasedSinceCommit[page] && !linked[page]) return page;
  }
  return 0;
}

uint8_t AllocateChain(Instrument& ins, uint8_t pageCount, const uint8_t* source) {
  if (pageCount == 0) pageCount = 1;
  uint8_t taken[256];
  int count = 0;
  uint8_t previous = ins.RootPageNumber;
  bool failed = false;
  for (int j = 0; j < pageCount && !failed; ++j) {
    const uint8_t page = NextFreePage(ins, previous);
    // A successor search that finds only the page just written has found no free page.
    failed = page == 0 || (j > 0 && page == previous) || WritePage(ins, page, source + j * kPageSize);
    if (failed) break;
    if (j > 0) ins.AllocationTable[previous] = page;
    taken[count++] = page;
    previous = page;
  }
  if (failed) {
    // Nothing refers to these pages yet: free them rather than leak them into the next commit.
    for (int j = 0; j < count; ++j) ins.AllocationTable[taken[j]] = 0;
    return 0;
  }
  ins.AllocationTable[previous] = previous;
  return taken[0];
}

bool ReadChain(Instrument& ins, uint8_t first, uint8_t maxPages, uint8_t* destination) {
  uint8_t page = first;
  for (int read = 0; read < maxPages;) {
    if (!IsDiskPage(ins, page) || ReadPage(ins, page, destination + read * kPageSize)) return true;
    ++read;
    const uint8_t link = ins.AllocationTable[page];
    if (link == page || read == maxPages) return false;
    page = link;  // a free or out-of-disk link fails at the next step
  }
  return true;
}

bool ReleaseChain(Instrument& ins, uint8_t first) {
  if (!IsDiskPage(ins, first)) return true;
  uint8_t page = first;
  if (ins.AllocationTable[page] == 0) return false;
  for (int steps = 0; steps < LastDiskPage(ins); ++steps) {
    const uint8_t link = ins.AllocationTable[page];
    if (link == 0) return true;  // broken; the pages released so far stay free
    ins.AllocationTable[page] = 0;
    ins.ReleasedSinceCommit[page] = true;
    if (link == page) return false;
    if (!IsDiskPage(ins, link)) return true;
    page = link;
  }
  return true;
}

uint8_t ChainLength(Instrument& ins, uint8_t first) {
  if (!IsDiskPage(ins, first) || ins.AllocationTable[first] == 0) return 0;
  uint8_t page = first;
  for (int length = 1; length <= LastDiskPage(ins); ++length) {
    const uint8_t link = ins.AllocationTable[page];
    if (link == page) return static_cast<uint8_t>(length);
    if (!IsDiskPage(ins, link) || ins.AllocationTable[link] == 0) return 0;
    page = link;
  }
  return 0;  // a loop
}

bool PrepareUpdate(Instrument& ins) {
  if (ins.CableTableDirty || ins.DirectoryDirty) ins.RootDirty = true;
  if (ins.CableTableDirty && !ins.CableChainReleased) {
    if (ReleaseChain(ins, ins.RootPage.CableTablePage)) return true;
    ins.CableChainReleased = true;
  }
  if (ins.DirectoryDirty && !ins.DirectoryChainReleased) {
    if (ReleaseChain(ins, ins.RootPage.DirectoryPage)) return true;
    ins.DirectoryChainReleased = true;
  }
  if (ins.RootDirty && !ins.RootPagesReleased) {
    for (uint8_t page : {ins.RootPage.AllocationTablePage, ins.RootPageNumber}) {
      ins.AllocationTable[page] = 0;
      ins.ReleasedSinceCommit[page] = true;
    }
    ins.RootPagesReleased = true;
  }
  return false;
}

namespace {

// Writes a table of `count` entries from its encoded bytes as a new chain; 0 on failure.
uint8_t WriteTable(Instrument& ins, uint8_t count, const uint8_t* bytes) {
  return AllocateChain(ins, TablePages(count), bytes);
}

}  // namespace

bool Commit(Instrument& ins) {
  // Tables left by a failed mount must never overwrite the image. An update that cannot be placed
  // on pages the committed image leaves free is refused before anything is written.
  // Nor is anything written over another image copied onto the file.
  const bool dirty = ins.CableTableDirty || ins.DirectoryDirty || ins.RootDirty || ins.HeaderDirty;
  if (!ins.MemoryOk || (dirty && ImageContentChanged(ins)) || !PendingCommitFits(ins) || PrepareUpdate(ins))
    return true;
  if (ins.CableTableDirty) {
    if (ins.RootPage.CableCount > kCableSlots) return true;
    uint8_t bytes[kCableTableBytes];
    EncodeCableTable(ins.CableTable, bytes);
    const uint8_t first = WriteTable(ins, ins.RootPage.CableCount, bytes);
    if (first == 0) return true;
    ins.RootPage.CableTablePage = first;
    ins.CableChainReleased = false;
    ins.CableTableDirty = false;
  }
  if (ins.DirectoryDirty) {
    if (ins.RootPage.TraceCount > kMaxTraceRecords) return true;
    uint8_t bytes[kDirectoryBytes];
    EncodeDirectory(ins.TraceDirectory, bytes);
    const uint8_t first = WriteTable(ins, ins.RootPage.TraceCount, bytes);
    if (first == 0) return true;
    ins.RootPage.DirectoryPage = first;
    ins.DirectoryChainReleased = false;
    ins.DirectoryDirty = false;
  }
  if (ins.RootDirty) {
    if (CommitRootPage(ins)) return true;
    ins.RootDirty = false;
  }
  if (ins.HeaderDirty) {
    if (StoreHeaderPage(ins)) return true;
    ins.HeaderDirty = false;
  }
  ins.panel.NotifyMemoryCommitted();
  return false;
}

bool CommitRootPage(Instrument& ins) {
  // A counter that would wrap to 0 makes a copy the mount never chooses: refuse instead of losing
  // every later commit.
  if (ins.RootPage.GenerationCounter == UINT32_MAX) return true;
  const uint8_t table = NextFreePage(ins, ins.RootPageNumber);
  const uint8_t root = table == 0 ? 0 : NextFreePage(ins, table);
  if (root == 0 || root == table) return true;
  ins.RootPage.AllocationTablePage = table;
  ++ins.RootPage.GenerationCounter;
  ins.AllocationTable[table] = table;
  ins.AllocationTable[root] = root;
  // The page is written without its signature first (the free page may still hold an old copy's
  // signature), then the signature: a copy cut short never looks like a root page.
  uint8_t page[kPageSize];
  EncodeRootPage(ins.RootPage, page);
  constexpr uint16_t kSignature = sizeof kDiskSignature;
  uint8_t withoutSignature[kPageSize];
  std::memcpy(withoutSignature, page, kPageSize);
  std::memset(withoutSignature, 0, kSignature);
  if (WritePage(ins, table, ins.AllocationTable) || WritePage(ins, root, withoutSignature) ||
      WriteBlock(ins, kSignature, static_cast<uint16_t>(root * kPageSize), page)) {
    ins.AllocationTable[table] = 0;
    ins.AllocationTable[root] = 0;
    return true;
  }
  ins.RootPageNumber = root;
  for (bool& released : ins.ReleasedSinceCommit) released = false;
  ins.RootPagesReleased = false;
  return false;
}

}  // namespace varek
