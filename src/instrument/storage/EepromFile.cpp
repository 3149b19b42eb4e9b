#include "storage/EepromFile.h"

#include <cstdio>

namespace varek {

bool PathEepromFile::Read(uint32_t offset, uint8_t* destination, uint32_t count) {
  std::FILE* file = std::fopen(path_.c_str(), "rb");
  if (file == nullptr) return true;
  bool failed = std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
                std::fread(destination, 1, count, file) != count;
  failed = std::fclose(file) != 0 || failed;
  return failed;
}

bool PathEepromFile::Write(uint32_t offset, const uint8_t* source, uint32_t count) {
  std::FILE* file = std::fopen(path_.c_str(), "r+b");
  if (file == nullptr) return true;
  bool failed = std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
                std::fwrite(source, 1, count, file) != count;
  failed = std::fclose(file) != 0 || failed;  // the close flushes: its failure is a lost write
  return failed;
}

}  // namespace varek
