// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the resource container "VAREK.dll" (format in ResourceFormat.h) as data. The loaded bytes
// stay with the object, as a loaded library stays in memory until the process ends.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace varek {

class ResourceLibrary {
 public:
  // Reads and checks the container; true = failed (missing, unreadable or malformed).
  bool Load(const QString& path);
  // The picture stored as resource `id`; a null image when there is none or it does not decode.
  QImage Picture(uint32_t id) const;
  // The bytes of resource `id`; empty when there is none.
  QByteArray Bytes(uint32_t id) const;

 private:
  struct Entry {
    uint32_t id;
    uint32_t offset;
    uint32_t size;
  };
  QByteArray data_;
  std::vector<Entry> entries_;
};

}  // namespace varek
