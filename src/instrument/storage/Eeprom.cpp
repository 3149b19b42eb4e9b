/*
 * Moves bytes between memory and the image, through the instrument's FileLayer when it has one and
 * otherwise through a file opened by path. Reads go straight there; writes and truncation first
 * check that the path still names the file noted by RememberImageFile. A second guard,
 * ImageContentChanged, compares the file's header and root page with what was last noted. Either
 * guard sets ImageReplaced when it finds a mismatch.
 */
#include "storage/Eeprom.h"

#include <cstring>
#include <sys/stat.h>

#include "core/Instrument.h"
#include "storage/EepromFile.h"
#include "storage/StoredLayout.h"

namespace varek {

namespace {

template <typename Transfer>
bool WithFile(Instrument& ins, Transfer transfer) {
  if (ins.FileLayer != nullptr) return transfer(*ins.FileLayer);
  PathEepromFile file(EepromPath(ins));
  return transfer(file);
}

// A write goes only into the file the mount read.
template <typename Transfer>
bool WithMountedFile(Instrument& ins, Transfer transfer) {
  // Inode 0 means no file was noted, so the identity check is skipped.
  if (ins.FileLayer == nullptr && ins.ImageInode != 0) {
    struct stat info {};
    // A failed stat counts as a different file, so a deleted image refuses the write too.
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
  const bool known = ins.FileLayer == nullptr && ::stat(EepromPath(ins).c_str(), &info) == 0;
  ins.ImageDevice = known ? info.st_dev : 0;
  ins.ImageInode = known ? info.st_ino : 0;
  ins.ImageReplaced = false;
}

// Takes the generation from ins.RootPage, which must already match the file; a null headerPage
// turns the header comparison off.
void RememberImageContent(Instrument& ins, const uint8_t* headerPage) {
  ins.ImageContentKnown = true;
  ins.HeaderContentKnown = headerPage != nullptr;
  if (headerPage != nullptr) std::memcpy(ins.KnownHeaderPage, headerPage, kPageSize);
  ins.KnownGeneration = ins.RootPage.GenerationCounter;
}

bool ImageContentChanged(Instrument& ins) {
  if (!ins.ImageContentKnown) return false;
  uint8_t header[kPageSize];
  uint8_t root[12];
  // A failed read counts as a change. The root page is looked up at RootPageNumber, so that must
  // name the last committed copy.
  const bool changed =
      ReadPage(ins, 0, header) || (ins.HeaderContentKnown && std::memcmp(header, ins.KnownHeaderPage, kPageSize) != 0) ||
      ReadBytes(ins, sizeof root, static_cast<uint16_t>(ins.RootPageNumber * kPageSize), root) ||
      std::memcmp(root, kDiskSignature, sizeof kDiskSignature) != 0 || Get32(root + 8, ByteOrder::Big) != ins.KnownGeneration;
  if (changed) ins.ImageReplaced = true;
  return changed;
}

bool WriteBlock(Instrument& ins, uint16_t count, uint16_t offset, const uint8_t* source) {
  return WithMountedFile(ins, [&](EepromFile& file) { return file.Write(offset, source, count); });
}

bool ReadPage(Instrument& ins, uint8_t page, uint8_t* destination) {
  return ReadBlock(ins, kPageSize, static_cast<uint16_t>(page * kPageSize), destination);
}

bool WritePage(Instrument& ins, uint8_t page, const uint8_t* source) {
  return WriteBlock(ins, kPageSize, static_cast<uint16_t>(page * kPageSize), source);
}

bool DropPagesAfter(Instrument& ins, uint8_t lastPage) {
  // Kept in 32 bits: with 256-byte pages, lastPage 255 gives 65536, which would wrap to 0 in 16
  // bits.
  const uint32_t size = (lastPage + 1u) * kPageSize;
  uint8_t beyond;
  // A failed one-byte read at the new end is taken as nothing to cut and succeeds, so a layer that
  // refuses Truncate still passes.
  return WithMountedFile(ins, [&](EepromFile& file) { return !file.Read(size, &beyond, 1) && file.Truncate(size); });
}

bool ProbeMemory(Instrument& ins) {
  uint8_t bytes[2];
  return ReadBytes(ins, 2, 0, bytes);
}

bool StoreHeaderPage(Instrument& ins) {
  uint8_t page[kPageSize];
  EncodeHeaderPage(ins.HeaderPage, page);
  const bool failed = WritePage(ins, 0, page);
  // A failed write may have written part of the page: what it holds is then unknown.
  ins.HeaderContentKnown = !failed;
  // Without this copy, the next ImageContentChanged would mistake this instrument's own header
  // write for another image.
  if (!failed) std::memcpy(ins.KnownHeaderPage, page, kPageSize);
  return failed;
}

}  // namespace varek
