// SPDX-License-Identifier: GPL-3.0-or-later
// The image is changed in a copy in memory. Since the whole file is then replaced at once, the copy
// need not keep its committed state intact while it changes: the old tables' pages are reused, so a
// delete or a rename succeeds on an image with no free page at all. The copy is mounted and checked
// again before it is written beside the image and renamed over it.
#include "ImageEdit.h"

#include <cstring>
#include <functional>
#include <memory>

#include "ImageBytes.h"
#include "OemText.h"
#include "SafeOutput.h"
#include "StoredImage.h"
#include "core/Instrument.h"
#include "dialogs/StoredName.h"
#include "io/Clock.h"
#include "io/Cp1251.h"
#include "io/Menus.h"
#include "io/Panel.h"
#include "records/TraceEntries.h"
#include "storage/DiskCheck.h"
#include "storage/EepromFile.h"
#include "storage/Flash.h"
#include "storage/MemoryLock.h"

namespace varek {

namespace {

// Reads FILE into `copy` and mounts it in `ins`; true on failure, with `why`.
bool Load(const std::string& path, ImageBytes& copy, Instrument& ins, Reason& why) {
  StoredImage checked;  // the one way of reading an image, with its reasons
  if (checked.Open(path, why)) return true;
  const size_t size = size_t{kPageSize} * (checked.ins().HeaderPage.LastPage + 1u);
  copy.bytes.assign(checked.bytes().begin(), checked.bytes().begin() + static_cast<std::ptrdiff_t>(size));
  ins.FileLayer = &copy;
  if (Mount(ins)) {
    why = Reason(MessageId::InFile, {path}, {MountFaultReason(ins)});
    return true;
  }
  ins.MemoryOk = true;
  return false;
}

Reason NoSuchEntry(const std::string& path, MessageId message, int position, int count) {
  return Reason(MessageId::InFile, {path}, {Reason(message, {std::to_string(position), std::to_string(count)})});
}

// Commits the changed tables into the copy, reusing the pages of the old ones.
bool CommitInCopy(Instrument& ins) {
  if (PrepareUpdate(ins)) return true;
  std::memset(ins.ReleasedSinceCommit, 0, sizeof ins.ReleasedSinceCommit);
  return Commit(ins);
}

// Records of the mounted image that cannot be read.
int UnreadableRecords(Instrument& ins) {
  int count = 0;
  for (const DiskFinding& finding : CheckDisk(ins)) count += MakesRecordUnreadable(finding.problem);
  return count;
}

// The copy mounts and walks without a severe problem, and with no more unreadable records than
// `unreadable` (those the image had before: a delete or rename leaves them to repair).
bool Sound(ImageBytes& copy, int unreadable) {
  VirtualClock clock;
  Panel panel(clock);
  auto again = std::make_unique<Instrument>(panel);
  again->FileLayer = &copy;
  if (Mount(*again)) return false;
  again->MemoryOk = true;
  for (const DiskFinding& finding : CheckDisk(*again)) {
    if (MakesRecordUnreadable(finding.problem)) --unreadable;
    else if (IsSevere(finding.problem) && finding.problem != DiskProblem::NoRoomToCommit) return false;
  }
  return unreadable >= 0;
}

// Rebuilds the allocation table from the chains the image keeps (root page, allocation table, trace
// directory, cable table and every record left in the directory): any other page is free. Pages a
// dropped record held alone are freed; pages it shared with a kept chain stay with that chain.
void KeepOnlyChainsInUse(Instrument& ins) {
  uint8_t links[256] = {};
  const auto keep = [&](uint8_t first) {
    uint8_t page = first;
    for (int steps = 0; steps < ins.HeaderPage.LastPage; ++steps) {
      if (page < 1 || page > ins.HeaderPage.LastPage || ins.AllocationTable[page] == 0 || links[page] != 0) return;
      links[page] = ins.AllocationTable[page];
      if (links[page] == page) return;
      page = links[page];
    }
  };
  keep(ins.RootPageNumber);
  keep(ins.RootPage.AllocationTablePage);
  keep(ins.RootPage.DirectoryPage);
  keep(ins.RootPage.CableTablePage);
  for (uint8_t i = 0; i < ins.RootPage.TraceCount; ++i) keep(ins.TraceDirectory[i].FirstPage);
  std::memcpy(ins.AllocationTable, links, sizeof links);
  ins.DirectoryDirty = true;
}

int PagesInUse(const Instrument& ins) {
  int used = 0;
  for (int page = 1; page <= ins.HeaderPage.LastPage; ++page) used += ins.AllocationTable[page] != 0;
  return used;
}

// Loads FILE, applies `change`, checks and writes the result over FILE. True on failure, with `why`.
bool EditImage(const std::string& path, const std::function<bool(Instrument&, Reason&)>& change, Reason& why) {
  MemoryLock lock;
  if (lock.Acquire(path) == MemoryLock::Result::InUse) {
    why = Reason(MessageId::InFile, {path}, {Reason(MessageId::MemoryInUse)});
    return true;
  }
  ImageBytes copy;
  VirtualClock clock;
  Panel panel(clock);
  auto ins = std::make_unique<Instrument>(panel);
  if (Load(path, copy, *ins, why)) return true;
  const int unreadable = UnreadableRecords(*ins);
  if (change(*ins, why)) return true;
  if (!ins->DirectoryDirty && !ins->CableTableDirty) return false;  // nothing to change
  if (CommitInCopy(*ins) || !Sound(copy, unreadable)) {
    why = Reason(MessageId::ChangeNotSound, {path});
    return true;
  }
  return WriteReplacing(path, std::string_view(reinterpret_cast<const char*>(copy.bytes.data()), copy.bytes.size()),
                        why);
}

}  // namespace

bool NameFromUtf8(const std::string& text, char* stored, Reason& refusal) {
  char characters[kNameLength];
  std::memset(characters, ' ', kNameLength);
  size_t length = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0))
      return refusal = Reason(MessageId::NameNotUtf8), false;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const std::string shown = text.substr(i, static_cast<size_t>(extra) + 1);
    i += static_cast<size_t>(extra) + 1;
    const int code = UnicodeToCp1251(cp);
    if (code < 0 || std::memchr(NameAlphabet, code, 80) == nullptr)
      return refusal = Reason(MessageId::NameBadCharacter, {shown}), false;
    if (length == kNameLength) return refusal = Reason(MessageId::NameTooLong), false;
    characters[length++] = static_cast<char>(code);
  }
  NameToStored(characters, stored);
  return true;
}

bool DeleteFromImage(const std::string& path, ImageEntry kind, int position, Reason& why) {
  const bool record = kind == ImageEntry::Record;
  return EditImage(path, [&](Instrument& ins, Reason& refusal) {
    const int count = record ? ins.RootPage.TraceCount : ins.RootPage.CableCount;
    if (position < 1 || position > count) {
      refusal = NoSuchEntry(path, record ? MessageId::NoSuchRecord : MessageId::NoSuchCable, position, count);
      return true;
    }
    const auto index = static_cast<uint8_t>(position - 1);
    if (record) {
      // The record's pages are freed only where no other chain holds them, broken chain or not.
      RemoveTraceEntry(ins, index);
      KeepOnlyChainsInUse(ins);
    } else {
      RemoveCableEntry(ins, index);
    }
    return false;
  }, why);
}

bool RenameInImage(const std::string& path, int position, const std::string& name, Reason& why) {
  char stored[kNameLength];
  if (!NameFromUtf8(name, stored, why)) return true;
  return EditImage(path, [&](Instrument& ins, Reason& refusal) {
    if (position < 1 || position > ins.RootPage.TraceCount) {
      refusal = NoSuchEntry(path, MessageId::NoSuchRecord, position, ins.RootPage.TraceCount);
      return true;
    }
    std::memcpy(ins.TraceDirectory[position - 1].Name, stored, kNameLength);
    ins.DirectoryDirty = true;
    return false;
  }, why);
}

bool RepairImage(const std::string& path, RepairReport& report, Reason& why) {
  report = RepairReport{};
  return EditImage(path, [&](Instrument& ins, Reason&) {
    const int before = PagesInUse(ins);
    // Every record is judged before any is dropped: two that share a page are both dropped, not
    // the one that happens to be judged first.
    for (int i = 0; i < ins.RootPage.TraceCount; ++i)
      if (ReadTraceRecord(ins, static_cast<uint8_t>(i))) report.dropped.push_back(i + 1);
    for (auto position = report.dropped.rbegin(); position != report.dropped.rend(); ++position)
      RemoveTraceEntry(ins, static_cast<uint8_t>(*position - 1));
    KeepOnlyChainsInUse(ins);
    report.freedPages = before - PagesInUse(ins);
    // A sound image with no page in use outside its chains is left as it is.
    if (report.dropped.empty() && report.freedPages == 0) ins.DirectoryDirty = false;
    return false;
  }, why);
}

bool AddCableToImage(const std::string& path, const std::string& name, uint16_t vop, Reason& why) {
  char stored[kNameLength];
  if (!NameFromUtf8(name, stored, why)) return true;
  return EditImage(path, [&](Instrument& ins, Reason& refusal) {
    // As the instrument's "Save to table": 63 entries at most, and room left to delete one again.
    if (ins.RootPage.CableCount >= kCableSlots - 1 || !RoomForCableEntry(ins)) {
      refusal = Reason(MessageId::InFile, {path}, {Reason(MessageId::NoRoomForCable)});
      return true;
    }
    CableEntry& entry = ins.CableTable[ins.RootPage.CableCount++];
    std::memcpy(entry.Name, stored, kNameLength);
    entry.Vop = vop;
    ins.CableTableDirty = true;
    return false;
  }, why);
}

}  // namespace varek
