// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page file system inside the memory image. Disk pages 1..N are linked into chains by the
// allocation table; the root page names the trace directory, the cable table and the allocation
// table. Metadata is never rewritten in place: a commit writes the changed chains, the allocation
// table and a root page copy with a higher generation counter to free pages, so the last committed
// state stays whole until the new root page is written.
//
// Every walk is bounded: a link to page 0, to a page above N or a loop is a broken chain.
// Functions returning bool return true on failure.
#include <cstdint>

namespace varek {

struct Instrument;

// Loads header page, root page, allocation table, trace directory and cable table.
bool Mount(Instrument& ins);

// The first free page after `start` in cyclic order (N wraps to 1), `start` itself last; 0 when
// none. Pages released since the last root commit are not free yet: the committed image uses them;
// nor is a free page a page in use links to (a broken chain runs through it).
uint8_t NextFreePage(Instrument& ins, uint8_t start);
// Writes `pageCount` pages (0 counts as 1) from `source` to free pages and links them; returns the
// first page, 0 on failure (the pages taken are free again).
uint8_t AllocateChain(Instrument& ins, uint8_t pageCount, const uint8_t* source);
// Reads the chain at `first` into `destination`, at most `maxPages` pages.
bool ReadChain(Instrument& ins, uint8_t first, uint8_t maxPages, uint8_t* destination);
// Frees the chain at `first`; a free first page is left alone. Fails only for a broken chain.
bool ReleaseChain(Instrument& ins, uint8_t first);
// Pages of the chain at `first`; 0 for a free first page or a broken chain.
uint8_t ChainLength(Instrument& ins, uint8_t first);

// Releases the chains and system pages that the next commit rewrites (run once per commit).
bool PrepareUpdate(Instrument& ins);
// Writes what is dirty: cable table, trace directory, allocation table with root page, header page.
// Each step clears its flag when it succeeded; the first failure stops the commit. Fails at once,
// writing and changing nothing, without mounted memory (MemoryOk clear) or when the update does
// not fit (PendingCommitFits).
bool Commit(Instrument& ins);
// Writes the allocation table and a new root page copy to the next free pages.
bool CommitRootPage(Instrument& ins);

// Placement: nothing the committed image uses is overwritten before the next root page lands. An
// update fits when its record, its rewritten tables, the allocation table and the root page all
// find pages free in the committed image; the operations refuse, before writing or changing
// anything, an update that does not fit.
//
// Pages neither in use, nor released since the last root commit, nor linked to by a page in use.
uint8_t CommittedFreePages(Instrument& ins);
// The pending commit fits (and its generation counter can still be raised).
bool PendingCommitFits(Instrument& ins);
// A record of `recordPages` written now and the commit that follows it (directory rewritten) fit.
bool RecordWriteFits(Instrument& ins, uint8_t recordPages);
// The commit after deleting a record (directory rewritten one entry shorter) fits.
bool RecordDeleteFits(Instrument& ins);

// Free pages once the pending rewrites are committed; 0 without mounted memory.
uint8_t FreePages(Instrument& ins);
// The room the screens offer. Both keep a reserve: after the save, both tables and the root page
// can still be rewritten, so a record or cable entry can always be deleted again.
// One more cable entry and its commit fit.
bool RoomForCableEntry(Instrument& ins);
// The most pages a trace record saved now can take, as a new record or over an old one (the old
// record's pages are reused only after the commit that drops it); 0 without mounted memory.
uint8_t FreePagesForTraceData(Instrument& ins);
// The most pages a record replacing record `index` can take: beside the old one in a single commit
// when that fits, else after the old one has been released and committed (the two-commit
// overwrite, which puts only the replaced record at risk). No reserve is kept: an overwrite of the
// same size leaves the memory as full as it was. 0 without mounted memory.
uint8_t FreePagesForOverwrite(Instrument& ins, uint8_t index);
// A record of `recordPages` replacing another fits beside it in a single commit.
bool OverwriteFitsBeside(Instrument& ins, uint8_t recordPages);
// `pages` in hundredths of a percent of the data capacity N - 4.
uint32_t DiskShare(Instrument& ins, uint8_t pages);

// Record operations on the trace directory entry `index` (below the trace count); they fail without
// mounted memory.
bool WriteTraceRecord(Instrument& ins, uint8_t index);
// Reads a record into the record buffer when it is sound: its chain intact, as long as the
// directory says and sharing no page with another chain, its zoom step 0..6, its range 13..24 with room for its zoom and zoom step. The one
// judgement of a record that the instrument, check, list and export share; why a record failed is
// left in LastRecordFault.
bool ReadTraceRecord(Instrument& ins, uint8_t index);
// The first page of record `index`'s whole chain that another chain holds as well: the tables, the
// root page, the allocation table, or another record's chain that is as long as its entry says (one
// that runs on past its length into this record's pages is unreadable itself and leaves this one
// alone). 0 when there is none or the chain is broken.
uint8_t SharedRecordPage(Instrument& ins, uint8_t index);
// Releases the record's chain for the next commit when the chain is whole and holds no page of
// another chain; otherwise releases nothing (the caller still drops the entry).
bool DeleteTraceRecord(Instrument& ins, uint8_t index);

// Pages of a record of zoom step k: the 128-byte header and 128 x 2^k samples.
constexpr uint8_t RecordPages(uint8_t zoomStep) {
  return static_cast<uint8_t>(((128 << zoomStep) + 383) / 256);
}

// Initialises an empty disk of N = `lastPage` pages (127 or 255): every disk page cleared, one
// root page, allocation table, trace directory page and cable table page; the header page keeps its
// settings. The image grows or shrinks to exactly the N + 1 pages. Sets MemoryOk on success and
// clears it on failure.
bool FormatDisk(Instrument& ins, uint8_t lastPage);

}  // namespace varek
