// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TraceSave.h"

#include <cstring>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"
#include "records/NameEditor.h"
#include "records/NoRoom.h"
#include "records/RecordList.h"
#include "records/SaveChoices.h"
#include "records/TraceEntries.h"
#include "dialogs/WriteError.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// Averages a new trace of 128 x 2^k samples into the record buffer, under the parameters in force
// with the averaging chosen for it; the live parameters come back afterwards.
void AcquireRecord(Instrument& ins, uint8_t zoomStep) {
  SaveParameters(ins);
  ins.AverageRealizations = ChooseSaveAveraging(ins, ins.AverageRealizations);
  ClearScreen(ins);
  PutCentred(ins, 1, {"Подождите, идет"_cp, "Wait, goes"});
  PutCentred(ins, 3, {"считывание линии."_cp, "sensing the line."});
  PutCentred(ins, 6, {"Усреднений:    0"_cp, "Averaging:     0"});
  PutCentred(ins, 7, {"Выполнено:  0.0%"_cp, "Progress:   0.0%"});
  StoreRecordParameters(ins);
  ins.RecordHeader.ZoomStep = zoomStep;
  ins.ShowProgress = true;
  Acquire(ins, zoomStep);
  RestoreParameters(ins);
}

// Puts `entry` back at `index`, moving the following entries up one place.
void InsertTraceEntry(Instrument& ins, uint8_t index, const DirectoryEntry& entry) {
  const uint8_t count = TraceCount(ins);
  for (uint8_t j = count; j > index; --j) ins.TraceDirectory[j] = ins.TraceDirectory[j - 1];
  ins.TraceDirectory[index] = entry;
  ins.RootPage.TraceCount = static_cast<uint8_t>(count + 1);
  ins.DirectoryDirty = true;
}

// An overwrite on a memory too full to hold both records: the old record is released and that is
// committed first, then the new record takes its place. Only the replaced record is at risk at a
// power cut between the two commits; every other record is in both committed states.
bool ReplaceInTwoCommits(Instrument& ins, uint8_t index) {
  const DirectoryEntry entry = ins.TraceDirectory[index];  // with the name just edited
  if (DeleteTraceRecord(ins, index)) {
    if (TraceEntryReleased(ins, index)) RemoveTraceEntry(ins, index);
    return true;
  }
  RemoveTraceEntry(ins, index);
  if (Commit(ins)) return true;
  InsertTraceEntry(ins, index, entry);
  return false;
}

// Writes the record for entry `index` and commits. A new entry that got no chain is dropped again;
// so is an overwritten entry whose old pages are already released. An overwrite that no longer fits
// is refused before the old record is touched.
void WriteRecord(Instrument& ins, uint8_t index, bool created) {
  ClearScreen(ins);
  PutCentred(ins, 2, {"Подождите..."_cp, "Wait..."});
  const uint8_t pages = RecordPages(ins.RecordHeader.ZoomStep);
  if (created) {
    ins.RootPage.TraceCount = static_cast<uint8_t>(index + 1);
  } else if (pages > FreePagesForOverwrite(ins, index)) {
    ShowWriteError(ins, true, WriteErrorTraceSave);
    return;
  } else if (!OverwriteFitsBeside(ins, pages)) {
    if (ReplaceInTwoCommits(ins, index)) {
      ShowWriteError(ins, true, WriteErrorTraceSave);
      return;
    }
  } else if (DeleteTraceRecord(ins, index)) {
    if (TraceEntryReleased(ins, index)) RemoveTraceEntry(ins, index);
    ShowWriteError(ins, true, WriteErrorTraceSave);
    return;
  }
  if (WriteTraceRecord(ins, index)) {
    RemoveTraceEntry(ins, index);
    ShowWriteError(ins, true, WriteErrorTraceSave);
    return;
  }
  ShowWriteError(ins, Commit(ins), WriteErrorTraceSave);
}

}  // namespace

void SaveTrace(Instrument& ins) {
  if (!ins.MemoryOk) {
    ShowNoRoom(ins);
    return;
  }
  ClearScreen(ins);
  PutCentred(ins, 1, {"Создать новую"_cp, "Create new record"});
  PutCentred(ins, 3, {"запись в таблице?"_cp, "in table?"});
  const bool created = AskYesNo(ins) == 1;
  const uint8_t count = TraceCount(ins);
  uint8_t index = count;
  if (created) {
    if (count >= kMaxTraceRecords) {
      ShowNoRoom(ins);
      return;
    }
  } else {
    const uint8_t n = RecordList(ins, RecordKind::Trace, count);
    if (n == 0) return;
    index = static_cast<uint8_t>(n - 1);
  }
  const uint8_t zoomStep = ChooseSaveZoom(ins, created ? FreePagesForTraceData(ins) : FreePagesForOverwrite(ins, index));
  if (zoomStep == kNoRoomForRecord) return;
  AcquireRecord(ins, zoomStep);
  if (created) std::memset(ins.TraceDirectory[index].Name, ' ', kNameLength);
  if (!NameEditor(ins, RecordKind::Trace, index)) return;
  WriteRecord(ins, index, created);
}

}  // namespace varek
