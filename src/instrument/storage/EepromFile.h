// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file behind the memory image. Every transfer stands alone: open, position, transfer, close.
// Tests and tools put their own implementation in front (fault injection, images in memory).
#include <cstdint>
#include <string>

namespace varek {

class EepromFile {
 public:
  virtual ~EepromFile() = default;
  // Each returns true on failure; a failed write may have written part of the bytes.
  virtual bool Read(uint32_t offset, uint8_t* destination, uint32_t count) = 0;
  virtual bool Write(uint32_t offset, const uint8_t* source, uint32_t count) = 0;
  // Cuts the image to `size` bytes, for a format to a smaller memory. A layer that cannot change
  // its size refuses.
  virtual bool Truncate(uint32_t size) {
    (void)size;
    return true;
  }
};

// A file by its path. Reads open it read-only; writes open an existing file write-only without
// creating or truncating it (a write past the end extends it). Anything but a regular file fails
// every transfer without being opened, so no transfer can block.
class PathEepromFile : public EepromFile {
 public:
  explicit PathEepromFile(std::string path) : path_(std::move(path)) {}
  bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override;
  bool Write(uint32_t offset, const uint8_t* source, uint32_t count) override;
  bool Truncate(uint32_t size) override;

 private:
  std::string path_;
};

}  // namespace varek
