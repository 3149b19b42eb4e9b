// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryEeprom.h"

#include <algorithm>
#include <cstring>

namespace varek {

// Keeps a memory image in a byte vector and can cut its writes short; true means failure
// throughout. Reading 256 bytes at offset 400 of a 512-byte image copies 112, leaves the rest of
// the destination alone and fails.
bool MemoryEepromFile::Read(uint32_t offset, uint8_t* destination, uint32_t count) {
  if (!exists) return true;
  const size_t available = offset < bytes.size() ? std::min<size_t>(count, bytes.size() - offset) : 0;
  if (available > 0) std::memcpy(destination, bytes.data() + offset, available);
  return available < count;
}

bool MemoryEepromFile::Write(uint32_t offset, const uint8_t* source, uint32_t count) {
  if (!exists || readOnly) return true;
  if (bytes.size() < size_t{offset} + count) bytes.resize(size_t{offset} + count);
  std::memcpy(bytes.data() + offset, source, count);
  return false;
}

// Only shrinks: an image already within the size stays as it is and the call succeeds.
bool MemoryEepromFile::Truncate(uint32_t size) {
  if (!exists || readOnly) return true;
  if (bytes.size() > size) bytes.resize(size);
  return false;
}

bool PowerCutFile::Read(uint32_t offset, uint8_t* destination, uint32_t count) {
  return inner_.Read(offset, destination, count);
}

bool PowerCutFile::Write(uint32_t offset, const uint8_t* source, uint32_t count) {
  // With a budget of 2, two writes pass and the third finds 0 left, tears and sets cut_.
  if (!cut_ && writesLeft_-- > 0) {
    pagesWritten.push_back(static_cast<uint8_t>(offset / 256));
    return inner_.Write(offset, source, count);
  }
  if (!cut_ && tornBytes_ > 0) inner_.Write(offset, source, std::min(count, tornBytes_));
  cut_ = true;
  return true;
}

}  // namespace varek
