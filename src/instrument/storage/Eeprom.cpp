// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Eeprom.h"

#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "core/Instrument.h"
#include "storage/EepromFile.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

// Moves bytes between the instrument and its image file, through FileLayer when one is set,
// otherwise through a file object built from the path for one call. Reads go straight to the file;
// writes and truncation first check that the path still names the file RememberImageFile noted.
// RememberImageContent fills KnownImage, WriteBlock keeps it current and ImageContentChanged
// compares the file with it, so both Remember calls must come first for a replaced image to be
// noticed.
template <typename Transfer>
bool WithFile(Instrument& ins, Transfer transfer) {
  if (ins.FileLayer != nullptr) return transfer(*ins.FileLayer);
  PathEepromFile file(EepromPath(ins));
  return transfer(file);
}

// A write goes only into the file the mount read.
template <typename Transfer>
bool WithMountedFile(Instrument& ins, Transfer transfer) {
  if (ins.FileLayer == nullptr && ins.ImageInode != 0) {
    struct stat info {};
    // A file renamed onto the path has the same name but another inode. One overwritten in place
    // passes here and is left to ImageContentChanged.
    const bool same = ::stat(EepromPath(ins).c_str(), &info) == 0 && info.st_dev == ins.ImageDevice &&
                      info.st_ino == ins.ImageInode;
    if (!same) {
      ins.ImageReplaced = true;
      return true;
    }
  }
  return WithFile(ins, transfer);
}

}  // namespace

std::string EepromPath(const Instrument& ins) {
  return ins.EepromDirectory.empty() ? kImageFileName : ins.EepromDirectory + "/" + kImageFileName;
}

bool ReadBytes(Instrument& ins, uint8_t count, uint16_t offset, uint8_t* destination) {
  return ReadBlock(ins, count, offset, destination);
}

bool ReadBlock(Instrument& ins, uint16_t count, uint16_t offset, uint8_t* destination) {
  return WithFile(ins, [&](EepromFile& file) { return file.Read(offset, destination, count); });
}

void RememberImageFile(Instrument& ins) {
  struct stat info {};
  // With a FileLayer or a failed stat the inode becomes 0, which turns off the identity check in
  // WithMountedFile.
  const bool known = ins.FileLayer == nullptr && ::stat(EepromPath(ins).c_str(), &info) == 0;
  ins.ImageDevice = known ? info.st_dev : 0;
  ins.ImageInode = known ? info.st_ino : 0;
  ins.ImageReplaced = false;
}

namespace {

constexpr uint32_t kImageBytes = 256u * kPageSize;

uint32_t ComparedBytes(const Instrument& ins) { return (ins.HeaderPage.LastPage + 1u) * kPageSize; }

// Keeps the copy of the image in step with a write: the bytes written, or, after a failed write,
// the pages it touched marked unknown (part of it may have landed).
void FollowWrite(Instrument& ins, uint32_t offset, const uint8_t* source, uint32_t count, bool failed) {
  // A zero count must leave here: at offset 0, the last-page calculation below would wrap around.
  if (count == 0 || offset + count > kImageBytes) return;
  ins.KnownImage.resize(kImageBytes);
  if (!failed) std::memcpy(ins.KnownImage.data() + offset, source, count);
  // A write shorter than a page keeps a known page known but cannot make an unknown one known,
  // because the rest of its bytes were never confirmed.
  for (uint32_t page = offset / kPageSize; page <= (offset + count - 1) / kPageSize; ++page)
    ins.PageContentKnown[page] = !failed && (ins.PageContentKnown[page] || count >= kPageSize);
}

}  // namespace

void RememberImageContent(Instrument& ins) {
  ins.KnownImage.resize(kImageBytes);
  const uint32_t bytes = ComparedBytes(ins);
  const bool failed = WithFile(ins, [&](EepromFile& file) { return file.Read(0, ins.KnownImage.data(), bytes); });
  for (uint32_t page = 0; page < 256; ++page) ins.PageContentKnown[page] = !failed && page * kPageSize < bytes;
  ins.ImageContentKnown = !failed;
}

bool ImageContentChanged(Instrument& ins) {
  // Without a successful RememberImageContent there is nothing to compare with, so no change is
  // reported.
  if (!ins.ImageContentKnown) return false;
  const uint32_t bytes = ComparedBytes(ins);
  std::vector<uint8_t> now(bytes);
  // A failed read, as from a file that is now too short, counts as a change and skips the page
  // comparison.
  bool changed = WithFile(ins, [&](EepromFile& file) { return file.Read(0, now.data(), bytes); });
  for (uint32_t page = 0; !changed && page < bytes / kPageSize; ++page)
    changed = ins.PageContentKnown[page] &&
              std::memcmp(now.data() + page * kPageSize, ins.KnownImage.data() + page * kPageSize, kPageSize) != 0;
  if (changed) ins.ImageReplaced = true;
  return changed;
}

bool WriteBlock(Instrument& ins, uint16_t count, uint16_t offset, const uint8_t* source) {
  const bool failed = WithMountedFile(ins, [&](EepromFile& file) { return file.Write(offset, source, count); });
  FollowWrite(ins, offset, source, count, failed);
  return failed;
}

bool ReadPage(Instrument& ins, uint8_t page, uint8_t* destination) {
  return ReadBlock(ins, kPageSize, static_cast<uint16_t>(page * kPageSize), destination);
}

bool WritePage(Instrument& ins, uint8_t page, const uint8_t* source) {
  return WriteBlock(ins, kPageSize, static_cast<uint16_t>(page * kPageSize), source);
}

bool DropPagesAfter(Instrument& ins, uint8_t lastPage) {
  const uint32_t size = (lastPage + 1u) * kPageSize;
  uint8_t beyond;
  // Reading one byte just past the last page tells whether there is anything to cut: with lastPage
  // 127 it is the first byte after 128 pages. When that read fails, the call succeeds without
  // truncating.
  return WithMountedFile(ins, [&](EepromFile& file) { return !file.Read(size, &beyond, 1) && file.Truncate(size); });
}

bool ProbeMemory(Instrument& ins) {
  uint8_t bytes[2];
  return ReadBytes(ins, 2, 0, bytes);
}

bool StoreHeaderPage(Instrument& ins) {
  uint8_t page[kPageSize];
  EncodeHeaderPage(ins.HeaderPage, page);
  return WritePage(ins, 0, page);
}

}  // namespace varek
