// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipWriter.h"

#include <array>

namespace varek::sim {
namespace {

// 1980-01-01 00:00: the archive holds no dates of its own, so two packages of the same files are
// the same bytes.
constexpr uint16_t kDosTime = 0;
// Year since 1980, month and day, packed from the top bits down. Months and days count from 1, so
// a plain 0 would be no date.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// The low byte goes first whatever the host's byte order, as ZIP requires: 0x04034b50 comes out as
// 50 4b 03 04. Bits above the sixteenth are dropped.
void Put16(std::string& out, uint32_t value) {
  out += char(value & 0xff);
  out += char((value >> 8) & 0xff);
}
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

}  // namespace

uint32_t Crc32(const std::string& bytes) {
  // Built once, on the first call: each entry is the effect of eight single-bit steps, so the loop
  // below takes a byte at a time.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> made{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[i] = c;
    }
    return made;
  }();
  uint32_t crc = 0xffffffffu;
  for (const char b : bytes) crc = table[(crc ^ uint8_t(b)) & 0xff] ^ (crc >> 8);
  // Undoes the inverted start value, so empty input gives 0.
  return crc ^ 0xffffffffu;
}

void ZipWriter::Add(const std::string& name, const std::string& bytes) {
  // The offset must be taken before the header is appended, as it marks where this entry begins;
  // Bytes writes it into the directory.
  Entry entry{name, Crc32(bytes), uint32_t(bytes.size()), uint32_t(data_.size())};
  Put32(data_, 0x04034b50);
  Put16(data_, 10);       // version needed: 1.0
  Put16(data_, 1 << 11);  // names in UTF-8
  Put16(data_, 0);        // stored
  Put16(data_, kDosTime);
  Put16(data_, kDosDate);
  Put32(data_, entry.crc);
  Put32(data_, entry.size);
  // Compressed and uncompressed size are equal because the bytes are stored as they are.
  Put32(data_, entry.size);
  Put16(data_, uint32_t(name.size()));
  Put16(data_, 0);
  data_ += name;
  data_ += bytes;
  entries_.push_back(entry);
}

std::string ZipWriter::Bytes() const {
  // The directory goes onto a copy, so more files can be added afterwards and Bytes called again.
  std::string out = data_;
  const auto directory = uint32_t(out.size());
  for (const Entry& entry : entries_) {
    Put32(out, 0x02014b50);
    Put16(out, 20);  // made by: MS-DOS, 2.0
    Put16(out, 10);
    Put16(out, 1 << 11);
    Put16(out, 0);
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, entry.crc);
    Put32(out, entry.size);
    Put32(out, entry.size);
    Put16(out, uint32_t(entry.name.size()));
    Put16(out, 0);  // extra
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, entry.offset);
    out += entry.name;
  }
  // Measured before the end record is added, which must not count as part of the directory.
  const auto size = uint32_t(out.size()) - directory;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The number of entries is written twice, for this disk and for the whole archive, which are the
  // same here.
  Put16(out, uint32_t(entries_.size()));
  Put16(out, uint32_t(entries_.size()));
  Put32(out, size);
  Put32(out, directory);
  Put16(out, 0);
  return out;
}

}  // namespace varek::sim
