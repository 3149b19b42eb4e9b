#include "StoredImage.h"

#include <cstdio>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Instrument.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

// Only the first 64 KiB of an image are ever addressed.
constexpr size_t kLargestImage = 65536;

std::string Printf(const char* format, int value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Reads a memory image file whole; true on failure, with `error` saying why.
bool ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  // What is not a regular file is named and never opened: opening a FIFO or a device can wait or act.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = path + (errno == ENOENT ? std::string(": no such file") : ": " + std::string(std::strerror(errno)));
    return true;
  }
  if (!S_ISREG(info.st_mode)) {
    const char* kind = S_ISDIR(info.st_mode)    ? "a directory"
                       : S_ISFIFO(info.st_mode) ? "a FIFO (named pipe)"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                         : "no regular file";
    error = path + ": is " + kind + ", not a memory image";
    return true;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return true;
  }
  // The instrument addresses only the first 64 KiB: the rest of a longer file is never read.
  bytes.resize(kLargestImage);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot be read: " + std::strerror(errno);
      ::close(fd);
      return true;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return false;
}

}  // namespace

StoredImage::StoredImage() = default;
StoredImage::~StoredImage() = default;

bool StoredImage::Snapshot::Read(uint32_t offset, uint8_t* destination, uint32_t count) {
  if (offset >= bytes.size() || bytes.size() - offset < count) return true;
  std::memcpy(destination, bytes.data() + offset, count);
  return false;
}

bool StoredImage::Open(const std::string& path, std::string& error) {
  ins_ = std::make_unique<Instrument>(panel_);
  ins_->FileLayer = &snapshot_;
  snapshot_.bytes.clear();
  if (ReadImageFile(path, snapshot_.bytes, error)) return true;
  Instrument& ins = *ins_;
  if (Mount(ins)) {
    if (snapshot_.bytes.size() < kPageSize)
      error = path + ": wrong size: " + std::to_string(snapshot_.bytes.size()) +
              " bytes; a memory image holds at least its 256-byte header page and its disk";
    else if (ins.LastMountFault == MountFault::FileTooShort || ins.LastMountFault == MountFault::PageUnreadable)
      error = path + ": wrong size: " + std::to_string(snapshot_.bytes.size()) + " bytes, a disk of " +
              std::to_string(ins.HeaderPage.LastPage) + " pages needs at least " +
              std::to_string(size_t{kPageSize} * (ins.HeaderPage.LastPage + 1u));
    else
      error = path + ": does not mount: " + MountFaultText(ins);
    return true;
  }
  ins.MemoryOk = true;
  return false;
}

std::string RecordFaultText(Instrument& ins, uint8_t index) {
  const int position = index + 1;
  const std::string record = Printf("trace record %d", position);
  if (ins.LastRecordFault == RecordFault::NoSuchRecord)
    return Printf("there is no record %d: ", position) + Printf("the image holds %d", ins.RootPage.TraceCount);
  const DirectoryEntry& entry = ins.TraceDirectory[index];
  uint8_t first[kPageSize] = {};
  TraceRecordHeader header;
  if (!ReadPage(ins, entry.FirstPage, first)) DecodeRecordHeader(first, header);
  const ParameterBlock& block = header.Parameters.Block;
  switch (ins.LastRecordFault) {
    case RecordFault::None:
    case RecordFault::NoSuchRecord: return "";
    case RecordFault::PageCount:
      return record + Printf(" cannot be read: the directory gives %d pages", entry.PageCount) +
             Printf(" (1 to %d)", RecordPages(6));
    case RecordFault::ChainBroken: return record + Printf(": its chain from page %d is broken", entry.FirstPage);
    case RecordFault::ChainLength:
      return record + Printf(" cannot be read: the directory gives %d pages", entry.PageCount) +
             Printf(", its chain from page %d holds ", entry.FirstPage) +
             Printf("%d", ChainLength(ins, entry.FirstPage));
    case RecordFault::ZoomNeedsPages:
      return record + Printf(" cannot be read: its zoom step %d", header.ZoomStep) +
             Printf(" needs %d pages", RecordPages(header.ZoomStep)) +
             Printf(", the directory gives %d", entry.PageCount);
    case RecordFault::ZoomStep: return record + Printf(" cannot be read: its zoom step is %d (0 to 6)", first[64]);
    case RecordFault::Settings:
      return record + Printf(" cannot be read: its range is %d", block.Range) + Printf(", zoom %d", block.Zoom) +
             Printf(", zoom step %d (range 13 to 24, room for zoom and zoom step)", header.ZoomStep);
  }
  return "unknown";
}

std::string MountFaultText(const Instrument& ins) {
  switch (ins.LastMountFault) {
    case MountFault::None: return "";
    case MountFault::HeaderUnreadable: return "the header page cannot be read";
    case MountFault::BadSignature: return "the signature is wrong: this is not a memory image";
    case MountFault::TooFewPages:
      return Printf("the header gives %d disk pages; a disk needs at least 5", ins.HeaderPage.LastPage);
    case MountFault::PageUnreadable: return "a disk page cannot be read: the file is too short";
    case MountFault::NoRootPage: return "there is no root page (signature and a nonzero generation counter)";
    case MountFault::RootUnreadable: return "the root page cannot be read";
    case MountFault::BadChainHead:
      return "the root page names a page outside the disk for the allocation table, directory or cable table";
    case MountFault::CountTooLarge: return "the root page counts more than 240 trace records or 64 cable entries";
    case MountFault::AllocationUnreadable:
      return Printf("the allocation table cannot be read (the root page, page %d, ", ins.RootPageNumber) +
             Printf("names page %d)", ins.RootPage.AllocationTablePage);
    case MountFault::DirectoryUnreadable:
      return Printf("the trace directory chain is broken: the root page (page %d) ", ins.RootPageNumber) +
             Printf("points it at page %d", ins.RootPage.DirectoryPage);
    case MountFault::CableTableUnreadable:
      return Printf("the cable table chain is broken: the root page (page %d) ", ins.RootPageNumber) +
             Printf("points it at page %d", ins.RootPage.CableTablePage);
    case MountFault::FileTooShort:
      return Printf("the file is shorter than the %d bytes its header's disk needs",
                    static_cast<int>(kPageSize * (ins.HeaderPage.LastPage + 1u)));
  }
  return "unknown";
}

}  // namespace varek
