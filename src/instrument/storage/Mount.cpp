// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <memory>

#include "core/Instrument.h"
#include "storage/DiskPages.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

constexpr uint8_t kMaxDirectoryPages = kDirectoryBytes / kPageSize;
constexpr uint8_t kMaxCablePages = kCableTableBytes / kPageSize;

struct LoadedPages {
  uint8_t header[kPageSize] = {};
  uint8_t root[kPageSize] = {};
  uint8_t directory[kDirectoryBytes] = {};
  uint8_t cable[kCableTableBytes] = {};
};

// The page with the highest generation counter among the copies that begin with the signature;
// equal counters keep the higher page, and a counter of 0 is never chosen. 0 when there is none.
MountFault FindRootPage(Instrument& ins, uint8_t lastPage, uint8_t& chosen) {
  uint32_t best = 0;
  chosen = 0;
  for (int page = lastPage; page >= 1; --page) {
    uint8_t probe[12];
    if (ReadBytes(ins, sizeof probe, static_cast<uint16_t>(page * kPageSize), probe))
      return MountFault::PageUnreadable;
    const uint32_t counter = Get32(probe + 8, ByteOrder::Big);
    if (std::memcmp(probe, kDiskSignature, sizeof kDiskSignature) == 0 && counter > best) {
      best = counter;
      chosen = static_cast<uint8_t>(page);
    }
  }
  return chosen == 0 ? MountFault::NoRootPage : MountFault::None;
}

MountFault LoadPages(Instrument& ins, LoadedPages& pages) {
  if (ReadPage(ins, 0, pages.header)) return MountFault::HeaderUnreadable;
  if (std::memcmp(pages.header, kDiskSignature, sizeof kDiskSignature) != 0) return MountFault::BadSignature;
  const uint8_t lastPage = pages.header[8];
  // The data capacity is N - 4 pages: a smaller disk cannot hold its own system pages.
  if (lastPage <= 4) return MountFault::TooFewPages;
  ins.HeaderPage.LastPage = lastPage;
  // The file must hold every page the header names; only the first 256 x (N + 1) bytes are used.
  uint8_t lastByte;
  if (ReadBytes(ins, 1, static_cast<uint16_t>((lastPage + 1u) * kPageSize - 1u), &lastByte))
    return MountFault::FileTooShort;
  if (MountFault fault = FindRootPage(ins, lastPage, ins.RootPageNumber); fault != MountFault::None)
    return fault;
  if (ReadPage(ins, ins.RootPageNumber, pages.root)) return MountFault::RootUnreadable;
  const uint8_t table = pages.root[12], directory = pages.root[13], cable = pages.root[15];
  if (!IsDiskPage(ins, table) || !IsDiskPage(ins, directory) || !IsDiskPage(ins, cable))
    return MountFault::BadChainHead;
  if (pages.root[14] > kMaxTraceRecords || pages.root[16] > kCableSlots) return MountFault::CountTooLarge;
  if (ReadPage(ins, table, ins.AllocationTable)) return MountFault::AllocationUnreadable;
  if (ReadChain(ins, directory, kMaxDirectoryPages, pages.directory)) return MountFault::DirectoryUnreadable;
  if (ReadChain(ins, cable, kMaxCablePages, pages.cable)) return MountFault::CableTableUnreadable;
  return MountFault::None;
}

}  // namespace

bool Mount(Instrument& ins) {
  ins.RootPageNumber = 0;
  ResetCommitState(ins);
  RememberImageFile(ins);
  ins.ImageContentKnown = false;
  auto pages = std::make_unique<LoadedPages>();
  ins.LastMountFault = LoadPages(ins, *pages);
  // The blocks are converted whether or not the mount succeeded: the device settings (language)
  // are used even without a usable disk.
  DecodeHeaderPage(pages->header, ins.HeaderPage);
  DecodeRootPage(pages->root, ins.RootPage);
  DecodeDirectory(pages->directory, ins.TraceDirectory);
  DecodeCableTable(pages->cable, ins.CableTable);
  const bool failed = ins.LastMountFault != MountFault::None;
  if (!failed) RememberImageContent(ins);
  return failed;
}

}  // namespace varek
