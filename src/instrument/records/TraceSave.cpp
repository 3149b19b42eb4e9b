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

// Writes the record for entry `index` and commits. A new entry that got no chain is dropped again;
// so is an overwritten entry whose old pages are already released. An overwrite that no longer fits
// is refused before the old record is touched.
void WriteRecord(Instrument& ins, uint8_t index, bool created) {
  ClearScreen(ins);
  PutCentred(ins, 2, {"Подождите..."_cp, "Wait..."});
  if (created) {
    ins.RootPage.TraceCount = static_cast<uint8_t>(index + 1);
  } else if (RecordPages(ins.RecordHeader.ZoomStep) > FreePagesForTraceData(ins)) {
    ShowWriteError(ins, true, WriteErrorTraceSave);
    return;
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
  const uint8_t zoomStep = ChooseSaveZoom(ins);
  if (zoomStep == kNoRoomForRecord) return;
  AcquireRecord(ins, zoomStep);
  if (created) std::memset(ins.TraceDirectory[index].Name, ' ', kNameLength);
  if (!NameEditor(ins, RecordKind::Trace, index)) return;
  WriteRecord(ins, index, created);
}

}  // namespace varek
