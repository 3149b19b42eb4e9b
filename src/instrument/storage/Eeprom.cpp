#include "storage/Eeprom.h"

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

bool WriteBlock(Instrument& ins, uint16_t count, uint16_t offset, const uint8_t* source) {
  return WithFile(ins, [&](EepromFile& file) { return file.Write(offset, source, count); });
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
  return WithFile(ins, [&](EepromFile& file) { return !file.Read(size, &beyond, 1) && file.Truncate(size); });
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
