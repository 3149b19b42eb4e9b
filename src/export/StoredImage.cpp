#include "StoredImage.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/Instrument.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// Only the first 64 KiB of an image are ever addressed.
constexpr size_t kLargestImage = 65536;

std::string Printf(const char* format, int value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  return text;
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
  namespace fs = std::filesystem;
  ins_ = std::make_unique<Instrument>(panel_);
  ins_->FileLayer = &snapshot_;
  snapshot_.bytes.clear();
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    error = path + ": no such file";
    return true;
  }
  std::ifstream file(path, std::ios::binary);
  snapshot_.bytes.resize(kLargestImage);
  file.read(reinterpret_cast<char*>(snapshot_.bytes.data()), kLargestImage);
  if (file.bad() || !file.is_open()) {
    error = path + ": cannot be read";
    return true;
  }
  snapshot_.bytes.resize(static_cast<size_t>(file.gcount()));
  Instrument& ins = *ins_;
  if (ProbeMemory(ins) || snapshot_.bytes.size() < kPageSize) {
    error = path + ": " + std::to_string(snapshot_.bytes.size()) + " bytes, too short for a memory image";
    return true;
  }
  if (Mount(ins)) {
    if (ins.LastMountFault == MountFault::PageUnreadable)
      error = path + ": wrong size: " + std::to_string(snapshot_.bytes.size()) + " bytes, a disk of " +
              std::to_string(ins.HeaderPage.LastPage) + " pages needs " +
              std::to_string(size_t{kPageSize} * (ins.HeaderPage.LastPage + 1u));
    else
      error = path + ": does not mount: " + MountFaultText(ins);
    return true;
  }
  ins.MemoryOk = true;
  return false;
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
    case MountFault::AllocationUnreadable: return "the allocation table cannot be read";
    case MountFault::DirectoryUnreadable: return "the trace directory chain is broken";
    case MountFault::CableTableUnreadable: return "the cable table chain is broken";
  }
  return "unknown";
}

}  // namespace varek
