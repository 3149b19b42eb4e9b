// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/OutsideChanges.h"

#include <cstring>
#include <optional>
#include <string>

#include "core/Instrument.h"
#include "records/RecordKind.h"
#include "records/TraceDelete.h"
#include "storage/Flash.h"

namespace varek {
namespace {

// Why `change` cannot be made now; empty when it was made.
std::optional<Reason> Make(Instrument& ins, const RecordChange& change) {
  if (!ins.MemoryOk) return Reason(MessageId::OutsideNoMemory);
  if (change.AddCable) {
    // As the VOP screen's "Save to table": 63 entries at most, and room left to delete one again.
    if (ins.RootPage.CableCount >= kCableSlots - 1 || !RoomForCableEntry(ins)) return Reason(MessageId::OutsideNoRoom);
    CableEntry& entry = ins.CableTable[ins.RootPage.CableCount++];
    std::memcpy(entry.Name, change.Name, kNameLength);
    entry.Vop = change.Vop;
    ins.CableTableDirty = true;
    if (Commit(ins)) return Reason(MessageId::OutsideWriteFailed);
    return std::nullopt;
  }
  // The window names the record by its place and its name as it read them: a record that moved or
  // was renamed meanwhile is left alone.
  if (change.Index >= TraceCount(ins) ||
      std::memcmp(ins.TraceDirectory[change.Index].Name, change.Was, kNameLength) != 0)
    return Reason(MessageId::OutsideRecordGone, {std::to_string(change.Index + 1)});
  if (!change.Rename) {
    if (!RecordDeleteFits(ins)) return Reason(MessageId::OutsideNoRoom);
    if (RemoveTraceRecord(ins, change.Index)) return Reason(MessageId::OutsideWriteFailed);
    return std::nullopt;
  }
  char was[kNameLength];
  std::memcpy(was, change.Was, kNameLength);
  const bool dirty = ins.DirectoryDirty;
  std::memcpy(ins.TraceDirectory[change.Index].Name, change.Name, kNameLength);
  ins.DirectoryDirty = true;
  if (!PendingCommitFits(ins)) {
    std::memcpy(ins.TraceDirectory[change.Index].Name, was, kNameLength);
    ins.DirectoryDirty = dirty;
    return Reason(MessageId::OutsideNoRoom);
  }
  if (Commit(ins)) return Reason(MessageId::OutsideWriteFailed);
  return std::nullopt;
}

}  // namespace

void MakeOutsideChanges(Instrument& ins) {
  RecordChange change;
  while (ins.panel.TakeRecordChange(change)) {
    const std::optional<Reason> refusal = Make(ins, change);
    ins.StoredChangedOutside = true;
    ins.Changed = true;  // a list on show writes its names again
    if (change.Ended) change.Ended(refusal ? &*refusal : nullptr);
  }
}

}  // namespace varek
