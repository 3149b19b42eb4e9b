// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A memory image held in memory as the bytes of its file: the instrument mounts, reads and writes
// it as it would the file, and the whole of it is then written out at once.
#include <cstdint>
#include <cstring>
#include <vector>

#include "storage/EepromFile.h"

namespace varek {

class ImageBytes final : public EepromFile {
 public:
  bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override {
    if (offset > bytes.size() || bytes.size() - offset < count) return true;
    std::memcpy(destination, bytes.data() + offset, count);
    return false;
  }
  // A write past the end extends the image, as it extends the file.
  bool Write(uint32_t offset, const uint8_t* source, uint32_t count) override {
    if (bytes.size() < size_t{offset} + count) bytes.resize(size_t{offset} + count);
    std::memcpy(bytes.data() + offset, source, count);
    return false;
  }
  bool Truncate(uint32_t size) override {
    bytes.resize(size);
    return false;
  }
  std::vector<uint8_t> bytes;
};

}  // namespace varek
