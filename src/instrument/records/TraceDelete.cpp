// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TraceDelete.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "records/RecordList.h"
#include "records/TraceEntries.h"
#include "dialogs/MemoryTooFull.h"
#include "dialogs/WriteError.h"
#include "storage/Flash.h"

namespace varek {

void DeleteTrace(Instrument& ins) {
  // Without mounted memory the directory in memory may be anything.
  if (!ins.MemoryOk) {
    ShowWriteError(ins, true, WriteErrorTraceDelete);
    return;
  }
  const uint8_t n = RecordList(ins, RecordKind::Trace, TraceCount(ins));
  if (n == 0) return;
  if (!RecordDeleteFits(ins)) {
    ShowMemoryTooFull(ins);
    return;
  }
  ClearScreen(ins);
  PutCentred(ins, 2, {"Удалить запись?"_cp, "Delete record?"});
  if (AskYesNo(ins) != 1) return;
  ShowWriteError(ins, RemoveTraceRecord(ins, static_cast<uint8_t>(n - 1)), WriteErrorTraceDelete);
}

bool RemoveTraceRecord(Instrument& ins, uint8_t index) {
  if (DeleteTraceRecord(ins, index)) {
    // A chain broken part way is released up to the break: the entry must not name it any more.
    if (TraceEntryReleased(ins, index)) RemoveTraceEntry(ins, index);
    return true;
  }
  RemoveTraceEntry(ins, index);
  return Commit(ins);
}

}  // namespace varek
