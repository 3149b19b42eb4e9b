// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/MemoryScreen.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/OutsideWelcome.h"
#include "io/Text.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "records/DiskShare.h"
#include "records/RecordList.h"
#include "records/TraceDelete.h"
#include "records/TraceSave.h"
#include "dialogs/ReadError.h"
#include "settings/ResumeLastState.h"
#include "settings/StoredSetLoad.h"
#include "settings/StoredTraceSupport.h"
#include "storage/Flash.h"

namespace varek {

namespace {

enum MemoryItem : uint8_t { ItemOpen, ItemExit, ItemSave, ItemDelete };

void DrawFreeMemory(Instrument& ins) {
  SetHelpContext(ins, 402);
  ClearScreen(ins);
  PutAt(ins, 1, 0, {"СВОБОДНО ПАМЯТИ:"_cp, "  FREE MEMORY:"});
  PrintDiskShare(ins, FreePagesForTraceData(ins));
  SetCursor(ins, 0, 1);
  PutColumns(ins, 0x08, 128);
}

// Views the record in the measurement screen with its own parameters until the user leaves.
void ViewRecord(Instrument& ins, uint8_t index) {
  CopyRecordName(ins, index);
  // Kept in the root page, where ResumeMemoryMode finds the index of the record to load again.
  ins.RootPage.FirstTraceIndex = index;
  // Must come before LoadRecordParameters, which replaces the live parameters being saved.
  SaveParameters(ins);
  ins.DisplayMode = ModeMemory;
  LoadRecordParameters(ins);
  SetReferenceLimits(ins, ins.RecordHeader.ZoomStep);
  MeasurementLoop(ins);
}

void OpenTrace(Instrument& ins) {
  // Without mounted memory the directory in memory names nothing readable.
  if (!ins.MemoryOk) {
    ShowReadError(ins);
    return;
  }
  const uint8_t n = RecordList(ins, RecordKind::Trace, TraceCount(ins));
  if (n == 0) return;
  // List position 0 is EXIT, so position 1 is directory entry 0.
  const auto index = static_cast<uint8_t>(n - 1);
  if (ReadTraceRecord(ins, index)) {
    ShowReadError(ins);
    return;
  }
  ViewRecord(ins, index);
}

}  // namespace

void MemoryScreen(Instrument& ins) {
  while (!ins.ExitRequest) {
    DrawFreeMemory(ins);
    uint8_t item = 0;
    {
      // The menu holds no record's place: a record deleted from outside shows in the free memory at once.
      const OutsideWelcome welcome(ins);
      item = ListMenu(ins, menus::MemoryMenu, menus::MemoryLayout, DrawFreeMemory);
    }
    switch (item) {
      case ItemOpen: OpenTrace(ins); break;
      case ItemExit: return;
      case ItemSave: SaveTrace(ins); break;
      case ItemDelete: DeleteTrace(ins); break;
      default: break;
    }
  }
}

void ResumeMemoryMode(Instrument& ins) {
  const uint8_t index = ins.RootPage.FirstTraceIndex;
  // A true result ends the resume without entering the measurement screen.
  if (LoadResumedRecord(ins, index)) return;
  CopyRecordName(ins, index);
  SetReferenceLimits(ins, ins.RecordHeader.ZoomStep);
  MeasurementLoop(ins);
}

}  // namespace varek
