#include <cstring>

#include "core/Instrument.h"
#include "storage/DiskPages.h"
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

// Some page of the record's chain is marked free: the chain is broken even where its pages read.
bool PagesFree(const Instrument& ins, uint8_t first, uint8_t count) {
  uint8_t page = first;
  for (uint8_t k = 0; k < count; ++k) {
    const uint8_t link = ins.AllocationTable[page];
    if (link == 0) return true;
    page = link;
  }
  return false;
}

}  // namespace

bool WriteTraceRecord(Instrument& ins, uint8_t index) {
  const uint8_t zoomStep = ins.RecordHeader.ZoomStep;
  // Refused before anything changes when the record and its commit cannot be placed on pages the
  // committed image leaves free.
  if (Unusable(ins, index) || zoomStep > kMaxZoomStep || !RecordWriteFits(ins, RecordPages(zoomStep))) return true;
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
  uint8_t record[kBufferPages * kPageSize];
  if (ReadChain(ins, entry.FirstPage, entry.PageCount, record) || PagesFree(ins, entry.FirstPage, entry.PageCount))
    return fail(RecordFault::ChainBroken);
  TraceRecordHeader header;
  DecodeRecordHeader(record, header);
  if (header.ZoomStep > kMaxZoomStep) return fail(RecordFault::ZoomStep);
  // A range the instrument never takes would put the samples nowhere.
  const ParameterBlock& block = header.Parameters.Block;
  if (block.Range < 13 || block.Range > 24 || block.Zoom + header.ZoomStep + 7 > block.Range)
    return fail(RecordFault::Settings);
  // Only a sound record replaces the buffer.
  ins.LastRecordFault = RecordFault::None;
  ins.RecordHeader = header;
  std::memcpy(ins.SampleBuffer, record + kRecordHeaderSize, entry.PageCount * kPageSize - kRecordHeaderSize);
  return false;
}

bool DeleteTraceRecord(Instrument& ins, uint8_t index) {
  if (Unusable(ins, index) || !RecordDeleteFits(ins)) return true;
  ins.DirectoryDirty = true;
  if (PrepareUpdate(ins)) return true;
  return ReleaseChain(ins, ins.TraceDirectory[index].FirstPage);
}

}  // namespace varek
