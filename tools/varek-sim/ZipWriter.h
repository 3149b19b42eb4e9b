// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A zip archive of stored (uncompressed) files, as a SCORM package needs it: every platform reads
// that form, and the page's files are small.
#include <cstdint>
#include <string>
#include <vector>

namespace varek::sim {

class ZipWriter {
 public:
  // Adds a file under `name` (forward slashes, no leading one).
  void Add(const std::string& name, const std::string& bytes);
  // The whole archive.
  std::string Bytes() const;

 private:
  struct Entry {
    std::string name;
    uint32_t crc = 0, size = 0, offset = 0;
  };
  std::string data_;  // the local headers and contents so far
  std::vector<Entry> entries_;
};

uint32_t Crc32(const std::string& bytes);

}  // namespace varek::sim
