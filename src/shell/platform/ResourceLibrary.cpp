// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ResourceLibrary.h"

#include <QFile>
#include <cstring>

#include "platform/ResourceFormat.h"

namespace varek {
namespace {

// Loads a resource container whole into memory and hands out slices of it by id. Load parses the
// entry table into locals and keeps them only when the whole table has passed its checks, so after
// a failed Load the library is empty and lookups find nothing. Words are read lowest byte first,
// whatever the byte order of the host.
uint32_t WordAt(const QByteArray& data, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(data[static_cast<qsizetype>(at) + i]);
  return value;
}

}  // namespace

bool ResourceLibrary::Load(const QString& path) {
  namespace rc = resources;
  data_.clear();
  entries_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;
  QByteArray data = file.readAll();
  const auto size = static_cast<std::size_t>(data.size());
  if (size < rc::kHeaderSize || std::memcmp(data.constData(), rc::kMagic, sizeof rc::kMagic) != 0) return true;
  const uint32_t count = WordAt(data, 8);
  // Dividing the room left, rather than multiplying count, keeps a huge count from overflowing the
  // check.
  if (count > (size - rc::kHeaderSize) / rc::kEntrySize) return true;
  std::vector<Entry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    const std::size_t at = rc::kHeaderSize + i * rc::kEntrySize;
    const Entry entry{WordAt(data, at), WordAt(data, at + 4), WordAt(data, at + 8)};
    // Every resource must lie inside the file: a damaged container is refused as a whole.
    if (entry.offset > size || entry.size > size - entry.offset) return true;
    entries.push_back(entry);
  }
  data_ = std::move(data);
  entries_ = std::move(entries);
  return false;
}

QImage ResourceLibrary::Picture(uint32_t id) const {
  const QByteArray bytes = Bytes(id);
  return bytes.isEmpty() ? QImage() : QImage::fromData(bytes, "PNG");
}

QByteArray ResourceLibrary::Bytes(uint32_t id) const {
  // When an id occurs twice, the first entry wins.
  for (const Entry& entry : entries_)
    if (entry.id == id) return data_.sliced(entry.offset, entry.size);
  return {};
}

}  // namespace varek
