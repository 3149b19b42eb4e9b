// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small shared rules of the page file system.
#include <cstdint>

#include "core/Instrument.h"

namespace varek {

inline uint8_t LastDiskPage(const Instrument& ins) { return ins.HeaderPage.LastPage; }

inline bool IsDiskPage(const Instrument& ins, uint8_t page) {
  return page >= 1 && page <= LastDiskPage(ins);
}

// Pages of a table of `count` entries packed 16 to a page; an empty table keeps one page.
inline uint8_t TablePages(uint8_t count) {
  return static_cast<uint8_t>(count == 0 ? 1 : (count + 15) / 16);
}

// Marks the pages some page in use links to. A free page among them is still on a (broken) chain:
// writing there would change what that chain reads, so it is never handed out.
inline void MarkLinkedPages(const Instrument& ins, bool (&linked)[256]) {
  for (bool& page : linked) page = false;
  for (int page = 1; page <= LastDiskPage(ins); ++page) {
    const uint8_t link = ins.AllocationTable[page];
    if (link != 0 && link != page) linked[link] = true;
  }
}

// Forgets every pending update: nothing is dirty or released.
inline void ResetCommitState(Instrument& ins) {
  ins.CableTableDirty = ins.DirectoryDirty = ins.RootDirty = ins.HeaderDirty = false;
  ins.CableChainReleased = ins.DirectoryChainReleased = ins.RootPagesReleased = false;
  for (bool& released : ins.ReleasedSinceCommit) released = false;
}

}  // namespace varek
