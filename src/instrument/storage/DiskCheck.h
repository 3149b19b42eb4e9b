// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full check of a mounted disk, for the disk tool and the tests: every chain walked, every page
// accounted for.
#include <cstdint>
#include <vector>

namespace varek {

struct Instrument;

enum class DiskProblem : uint8_t {
  SystemPageNotInUse,  // page: the root page or allocation table page is not a one-page chain
  DirectoryBroken,     // the trace directory chain does not end properly
  DirectoryTooShort,   // the chain holds fewer pages than the record count needs
  CableTableBroken,
  CableTableTooShort,
  RecordBroken,        // index: the record's chain does not end properly
  RecordUnreadable,    // index: the record cannot be read (chain length, loop, page count, zoom step)
  SharedPage,          // page: belongs to two chains
  ChainLoop,           // page: its link leads back into its own chain (to `target`)
  LostPage,            // page: marked in use but in no chain
  CounterAtLimit,      // the generation counter cannot be raised: no commit can succeed
  NoRoomToCommit,      // fewer than the two free pages a root page commit needs
};

struct DiskFinding {
  DiskProblem problem;
  uint8_t where;       // the page or record index the problem names
  uint8_t target = 0;  // ChainLoop: the page the link leads back to
};

// Walks the disk the instrument has mounted (it reads every record into the record buffer).
std::vector<DiskFinding> CheckDisk(Instrument& ins);

// True for the problems that lose or mix up data: broken or shared chains, short tables, records
// that cannot be read.
bool IsSevere(DiskProblem problem);
// True for the problems that make one record unreadable (and nothing else): what repair drops.
bool MakesRecordUnreadable(DiskProblem problem);

}  // namespace varek
