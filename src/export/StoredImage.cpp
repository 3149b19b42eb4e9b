// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredImage.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "core/Instrument.h"
#include "io/FilePrefix.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

// Only the first 64 KiB of an image are ever addressed.
constexpr size_t kLargestImage = 65536;

std::string Number(int value) { return std::to_string(value); }

// Reads a memory image file whole; true on failure, with `why` saying why.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes, Reason& why) {
  // What is not a regular file is named and never opened: opening a FIFO or a device can wait or act.
  struct stat info {};
  // stat follows symbolic links, so a link is judged by what it leads to.
  if (::stat(path.c_str(), &info) != 0) {
    why = errno == ENOENT ? Reason(MessageId::NoSuchFile, {path})
                          : Reason(MessageId::CannotReadFile, {path, ReasonArg::System(errno)});
    return true;
  }
  if (!S_ISREG(info.st_mode)) {
    const MessageId kind = S_ISDIR(info.st_mode)                              ? MessageId::IsFolder
                           : S_ISFIFO(info.st_mode)                           ? MessageId::IsFifo
                           : S_ISSOCK(info.st_mode)                           ? MessageId::IsSocket
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? MessageId::IsDevice
                                                                              : MessageId::IsNoFile;
    why = Reason(kind, {path});
    return true;
  }
  // The instrument addresses only the first 64 KiB: the rest of a longer file is never read.
  std::string read;
  if (const int error = ReadFilePrefix(path, kLargestImage, read); error != 0) {
    why = Reason(MessageId::CannotReadFile, {path, ReasonArg::System(error)});
    return true;
  }
  bytes.assign(read.begin(), read.end());
  return false;
}

}  // namespace

StoredImage::StoredImage() = default;
// Defined here, where core/Instrument.h is included, so that the code destroying `ins_` sees the
// complete type.
StoredImage::~StoredImage() = default;

bool StoredImage::Snapshot::Read(uint32_t offset, uint8_t* destination, uint32_t count) {
  // Comparing the offset first keeps the subtraction from wrapping. Adding instead could overflow
  // 32 bits: offset 0xFFFFFF00 plus count 256 would give 0 and seem to fit. An offset equal to the
  // size fails even for a count of 0.
  if (offset >= bytes.size() || bytes.size() - offset < count) return true;
  std::memcpy(destination, bytes.data() + offset, count);
  return false;
}

// The same as the overload below, with the reason worded in English; `error` is left alone on
// success.
bool StoredImage::Open(const std::string& path, std::string& error) {
  Reason why;
  if (!Open(path, why)) return false;
  error = Word(why, true);
  return true;
}

// Each call starts over with a new Instrument, so a reference to the earlier one must not be kept
// across it. The file is read once into the snapshot, and Mount then reads the snapshot through
// FileLayer, which is why that is set before mounting.
bool StoredImage::Open(const std::string& path, Reason& why) {
  ins_ = std::make_unique<Instrument>(panel_);
  ins_->FileLayer = &snapshot_;
  // ReadImageFile leaves its output alone on failure, so without this a failed open would keep the
  // bytes of the previous image.
  snapshot_.bytes.clear();
  if (ReadImageFile(path, snapshot_.bytes, why)) return true;
  Instrument& ins = *ins_;
  if (Mount(ins)) {
    // The size is tested first, since a file below one page has no whole header page whose
    // LastPage could be quoted. The two faults of a short file are then worded with the size the
    // header asks for: a LastPage of 127 means 128 pages, which is 32768 bytes. Other faults are
    // left to MountFaultReason.
    const auto size = static_cast<int64_t>(snapshot_.bytes.size());
    if (snapshot_.bytes.size() < kPageSize)
      why = Reason(MessageId::ImageTooSmall, {path, ReasonArg(size, Noun::Byte)});
    else if (ins.LastMountFault == MountFault::FileTooShort || ins.LastMountFault == MountFault::PageUnreadable)
      why = Reason(MessageId::ImageShorterThanDisk,
                   {path, ReasonArg(size, Noun::Byte), Number(ins.HeaderPage.LastPage),
                    std::to_string(size_t{kPageSize} * (ins.HeaderPage.LastPage + 1u))});
    else
      why = Reason(MessageId::DoesNotMount, {path}, {MountFaultReason(ins)});
    return true;
  }
  ins.MemoryOk = true;
  return false;
}

// Words the fault now in LastRecordFault, so it must be called while that still belongs to record
// `index`, before another record is read.
Reason RecordFaultReason(Instrument& ins, uint8_t index) {
  const std::string position = Number(index + 1);
  // Answered before the directory is touched, because such an index has no entry to look up.
  if (ins.LastRecordFault == RecordFault::NoSuchRecord)
    return Reason(MessageId::NoSuchRecord, {position, Number(ins.RootPage.TraceCount)});
  const DirectoryEntry& entry = ins.TraceDirectory[index];
  // The zoom and settings messages quote values from the record's first page, so that page is read
  // again here. It is decoded only if the read succeeds.
  uint8_t first[kPageSize] = {};
  TraceRecordHeader header;
  if (!ReadPage(ins, entry.FirstPage, first)) DecodeRecordHeader(first, header);
  const ParameterBlock& block = header.Parameters.Block;
  switch (ins.LastRecordFault) {
    case RecordFault::None:
    case RecordFault::NoSuchRecord: return {};
    case RecordFault::PageCount:
      return Reason(MessageId::RecordPageCount,
                    {position, ReasonArg(entry.PageCount, Noun::Page), Number(RecordPages(6))});
    case RecordFault::ChainBroken: return Reason(MessageId::RecordChainBroken, {position, Number(entry.FirstPage)});
    // Quotes both lengths: the one the directory entry claims and the one counted by following the
    // chain from its first page.
    case RecordFault::ChainLength:
      return Reason(MessageId::RecordChainLength,
                    {position, ReasonArg(entry.PageCount, Noun::Page), Number(entry.FirstPage),
                     ReasonArg(ChainLength(ins, entry.FirstPage), Noun::Page)});
    case RecordFault::SharedPage:
      return Reason(MessageId::RecordSharedPage, {position, Number(SharedRecordPage(ins, index))});
    case RecordFault::ZoomNeedsPages:
      return Reason(MessageId::RecordZoomNeedsPages,
                    {position, Number(header.ZoomStep), ReasonArg(RecordPages(header.ZoomStep), Noun::Page),
                     ReasonArg(entry.PageCount, Noun::Page)});
    // Quotes the byte as it stands in the page, where the message on needed pages uses the decoded
    // step.
    case RecordFault::ZoomStep: return Reason(MessageId::RecordZoomStep, {position, Number(first[64])});
    case RecordFault::Settings:
      return Reason(MessageId::RecordSettings,
                    {position, Number(block.Range), Number(block.Zoom), Number(header.ZoomStep)});
  }
  return {};
}

// Uses only what the failed Mount left in `ins`, so it must be called before the same Instrument
// is mounted again.
Reason MountFaultReason(const Instrument& ins) {
  const std::string root = Number(ins.RootPageNumber);
  switch (ins.LastMountFault) {
    case MountFault::None: return {};
    case MountFault::HeaderUnreadable: return Reason(MessageId::MountHeaderUnreadable);
    case MountFault::BadSignature: return Reason(MessageId::MountBadSignature);
    case MountFault::TooFewPages: return Reason(MessageId::MountTooFewPages, {Number(ins.HeaderPage.LastPage)});
    case MountFault::PageUnreadable: return Reason(MessageId::MountPageUnreadable);
    case MountFault::NoRootPage: return Reason(MessageId::MountNoRootPage);
    case MountFault::RootUnreadable: return Reason(MessageId::MountRootUnreadable);
    case MountFault::BadChainHead: return Reason(MessageId::MountBadChainHead);
    case MountFault::CountTooLarge: return Reason(MessageId::MountCountTooLarge);
    // This and the next two faults name the root page as well, since the page number of the table
    // comes from it.
    case MountFault::AllocationUnreadable:
      return Reason(MessageId::MountAllocationUnreadable, {root, Number(ins.RootPage.AllocationTablePage)});
    case MountFault::DirectoryUnreadable:
      return Reason(MessageId::MountDirectoryUnreadable, {root, Number(ins.RootPage.DirectoryPage)});
    case MountFault::CableTableUnreadable:
      return Reason(MessageId::MountCableTableUnreadable, {root, Number(ins.RootPage.CableTablePage)});
    // Open words this fault and PageUnreadable itself, with the size of the file; the cases here
    // serve callers that mount an Instrument directly, as Load in ImageEdit.cpp does.
    case MountFault::FileTooShort:
      return Reason(MessageId::MountFileTooShort,
                    {ReasonArg(static_cast<int64_t>(kPageSize) * (ins.HeaderPage.LastPage + 1), Noun::Byte)});
  }
  return {};
}

}  // namespace varek
