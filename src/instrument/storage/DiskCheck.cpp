// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/DiskCheck.h"

#include "core/Instrument.h"
#include "storage/DiskPages.h"
#include "storage/Flash.h"

namespace varek {

namespace {

class Walker {
 public:
  explicit Walker(Instrument& ins) : ins_(ins) {}

  static constexpr int kLooped = -1;

  // Marks the pages of the chain at `first`; returns its length, 0 when it is broken, kLooped when
  // a link leads back into the chain (reported here, once).
  int Walk(uint8_t first) {
    ++walk_;
    uint8_t page = first;
    for (int length = 1; length <= LastDiskPage(ins_); ++length) {
      if (!IsDiskPage(ins_, page) || ins_.AllocationTable[page] == 0) return 0;
      Mark(page);
      const uint8_t link = ins_.AllocationTable[page];
      if (link == page) return length;
      if (IsDiskPage(ins_, link) && walkOf_[link] == walk_) {
        findings.push_back({DiskProblem::ChainLoop, page, link});
        return kLooped;
      }
      page = link;
    }
    return 0;
  }

  void Add(DiskProblem problem, uint8_t where) { findings.push_back({problem, where}); }

  // Pages in use that no chain reached.
  void FindLostPages() {
    for (int page = 1; page <= LastDiskPage(ins_); ++page)
      if (ins_.AllocationTable[page] != 0 && !owned_[page]) Add(DiskProblem::LostPage, static_cast<uint8_t>(page));
  }

  std::vector<DiskFinding> findings;

 private:
  void Mark(uint8_t page) {
    if (owned_[page]) Add(DiskProblem::SharedPage, page);
    owned_[page] = true;
    walkOf_[page] = walk_;
  }

  Instrument& ins_;
  bool owned_[256] = {};
  int walkOf_[256] = {};  // the walk that last marked each page
  int walk_ = 0;
};

void CheckTable(Walker& walker, uint8_t first, uint8_t count, DiskProblem broken, DiskProblem tooShort) {
  const int length = walker.Walk(first);
  if (length == Walker::kLooped) return;
  if (length == 0)
    walker.Add(broken, first);
  else if (length < TablePages(count))
    walker.Add(tooShort, first);
}

}  // namespace

std::vector<DiskFinding> CheckDisk(Instrument& ins) {
  Walker walker(ins);
  const RootPageData& root = ins.RootPage;
  for (uint8_t page : {ins.RootPageNumber, root.AllocationTablePage})
    if (ins.AllocationTable[page] != page || walker.Walk(page) != 1) walker.Add(DiskProblem::SystemPageNotInUse, page);
  CheckTable(walker, root.DirectoryPage, root.TraceCount, DiskProblem::DirectoryBroken, DiskProblem::DirectoryTooShort);
  CheckTable(walker, root.CableTablePage, root.CableCount, DiskProblem::CableTableBroken,
             DiskProblem::CableTableTooShort);
  for (uint8_t i = 0; i < root.TraceCount && i < kMaxTraceRecords; ++i) {
    const DirectoryEntry& entry = ins.TraceDirectory[i];
    const int length = walker.Walk(entry.FirstPage);
    const bool unreadable = ReadTraceRecord(ins, i);
    if (length == 0)
      walker.Add(DiskProblem::RecordBroken, i);
    else if (unreadable)
      walker.Add(DiskProblem::RecordUnreadable, i);
  }
  walker.FindLostPages();
  // A disk every later save or shutdown record would fail on.
  if (root.GenerationCounter == UINT32_MAX) {
    walker.Add(DiskProblem::CounterAtLimit, 0);
  } else if (root.TraceCount > 0 ? !RecordDeleteFits(ins) : CommittedFreePages(ins) < 2) {
    // Exactly when the instrument's own delete (or, with no record, any commit) cannot be placed.
    walker.Add(DiskProblem::NoRoomToCommit, 0);
  }
  return walker.findings;
}

bool IsSevere(DiskProblem problem) {
  switch (problem) {
    case DiskProblem::LostPage:
      return false;
    default:
      return true;
  }
}

bool MakesRecordUnreadable(DiskProblem problem) {
  return problem == DiskProblem::RecordBroken || problem == DiskProblem::RecordUnreadable;
}

}  // namespace varek
