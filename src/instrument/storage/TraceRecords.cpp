// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "core/Instrument.h"
#include "storage/DiskPages.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

constexpr uint8_t kMaxZoomStep = 6;

// Without a mounted disk the tables in memory mean nothing; an index must name a record.
bool Unusable(const Instrument& ins, uint8_t index) {
  return !ins.MemoryOk || index >= ins.RootPage.TraceCount || index >= kMaxTraceRecords;
}
// The most pages the record buffer (header and sample buffer) takes in.
constexpr uint8_t kBufferPages = (kRecordHeaderSize + kSampleBufferSize) / kPageSize;

// Which other records' chains count against a record's pages.
enum class OtherRecords {
  All,           // every chain a directory entry starts, however it runs on
  OfRightLength  // only chains exactly as long as their entries say: one that runs on into another
                 // record's pages is that record's fault alone, and is judged unreadable itself
};

// The first page of record `index`'s chain (known to end properly after `length` pages) that
// another chain holds too: the tables, the root page, the allocation table or other records'
// chains as `others` says. 0 when there is none.
uint8_t PageHeldByAnotherChain(Instrument& ins, uint8_t index, uint8_t length, OtherRecords others) {
  bool held[256] = {};
  const auto mark = [&](uint8_t head) {
    uint8_t page = head;
    for (int steps = 0; steps < LastDiskPage(ins) && IsDiskPage(ins, page) && ins.AllocationTable[page] != 0; ++steps) {
      held[page] = true;
      if (ins.AllocationTable[page] == page) break;
      page = ins.AllocationTable[page];
    }
  };
  held[ins.RootPageNumber] = held[ins.RootPage.AllocationTablePage] = true;
  mark(ins.RootPage.DirectoryPage);
  mark(ins.RootPage.CableTablePage);
  for (uint8_t i = 0; i < ins.RootPage.TraceCount && i < kMaxTraceRecords; ++i) {
    const DirectoryEntry& entry = ins.TraceDirectory[i];
    if (i != index && (others == OtherRecords::All || ChainLength(ins, entry.FirstPage) == entry.PageCount))
      mark(entry.FirstPage);
  }
  uint8_t page = ins.TraceDirectory[index].FirstPage;
  for (uint8_t k = 0; k < length; ++k, page = ins.AllocationTable[page])
    if (held[page]) return page;
  return 0;
}

// The chain of record `index` may be released: it ends properly and no page of it belongs to
// another chain. Releasing a chain that another runs into would free pages that chain still holds.
bool ChainOwnedAlone(Instrument& ins, uint8_t index) {
  const uint8_t length = ChainLength(ins, ins.TraceDirectory[index].FirstPage);
  return length != 0 && PageHeldByAnotherChain(ins, index, length, OtherRecords::All) == 0;
}

}  // namespace

uint8_t SharedRecordPage(Instrument& ins, uint8_t index) {
  if (Unusable(ins, index)) return 0;
  const uint8_t length = ChainLength(ins, ins.TraceDirectory[index].FirstPage);
  return length == 0 ? 0 : PageHeldByAnotherChain(ins, index, length, OtherRecords::OfRightLength);
}

bool WriteTraceRecord(Instrument& ins, uint8_t index) {
  const uint8_t zoomStep = ins.RecordHeader.ZoomStep;
  // Refused before anything changes when the record and its commit cannot be placed on pages the
  // committed image leaves free.
  if (Unusable(ins, index) || zoomStep > kMaxZoomStep || ImageContentChanged(ins) ||
      !RecordWriteFits(ins, RecordPages(zoomStep)))
    return true;
  ins.DirectoryDirty = true;
  if (PrepareUpdate(ins)) return true;
  DirectoryEntry& entry = ins.TraceDirectory[index];
  entry.PageCount = RecordPages(zoomStep);
  // The record is the header followed by the sample buffer up to the end of its last page.
  uint8_t record[RecordPages(kMaxZoomStep) * kPageSize];
  EncodeRecordHeader(ins.RecordHeader, record);
  std::memcpy(record + kRecordHeaderSize, ins.SampleBuffer, entry.PageCount * kPageSize - kRecordHeaderSize);
  const uint8_t first = AllocateChain(ins, entry.PageCount, record);
  if (first == 0) return true;
  entry.FirstPage = first;
  return false;
}

bool ReadTraceRecord(Instrument& ins, uint8_t index) {
  const auto fail = [&](RecordFault fault) {
    ins.LastRecordFault = fault;
    return true;
  };
  if (Unusable(ins, index)) return fail(RecordFault::NoSuchRecord);
  const DirectoryEntry& entry = ins.TraceDirectory[index];
  if (entry.PageCount == 0 || entry.PageCount > kBufferPages) return fail(RecordFault::PageCount);
  // The chain holds exactly the pages the directory gives: a shorter one would leave part of the
  // buffer as it was before, a longer one has run into pages that are not the record's.
  const uint8_t length = ChainLength(ins, entry.FirstPage);
  if (length == 0) return fail(RecordFault::ChainBroken);
  if (length != entry.PageCount) return fail(RecordFault::ChainLength);
  // A page two chains hold has the samples of one of them at most: neither record can be trusted.
  if (SharedRecordPage(ins, index) != 0) return fail(RecordFault::SharedPage);
  uint8_t record[kBufferPages * kPageSize];
  if (ReadChain(ins, entry.FirstPage, entry.PageCount, record)) return fail(RecordFault::ChainBroken);
  TraceRecordHeader header;
  DecodeRecordHeader(record, header);
  if (header.ZoomStep > kMaxZoomStep) return fail(RecordFault::ZoomStep);
  if (RecordPages(header.ZoomStep) > entry.PageCount) return fail(RecordFault::ZoomNeedsPages);
  // A range the instrument never takes would put the samples nowhere.
  const ParameterBlock& block = header.Parameters.Block;
  if (block.Range < 13 || block.Range > 24 || block.Zoom + header.ZoomStep + 7 > block.Range)
    return fail(RecordFault::Settings);
  // Only a sound record replaces the buffer, and the whole of it: nothing of an earlier trace stays.
  ins.LastRecordFault = RecordFault::None;
  ins.RecordHeader = header;
  const size_t samples = entry.PageCount * kPageSize - kRecordHeaderSize;
  std::memcpy(ins.SampleBuffer, record + kRecordHeaderSize, samples);
  std::memset(ins.SampleBuffer + samples, 0, kSampleBufferSize - samples);
  return false;
}

bool DeleteTraceRecord(Instrument& ins, uint8_t index) {
  if (Unusable(ins, index) || !RecordDeleteFits(ins)) return true;
  ins.DirectoryDirty = true;
  if (PrepareUpdate(ins)) return true;
  // A chain that is broken or runs into another is not released at all: its pages stay in use (lost
  // to every chain once the entry is gone, until varek-disk repair frees those no chain holds), so
  // no page another chain holds is ever freed, and the record can still be deleted.
  if (!ChainOwnedAlone(ins, index)) return false;
  return ReleaseChain(ins, ins.TraceDirectory[index].FirstPage);
}

}  // namespace varek
