// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/VopScreen.h"

#include <cstring>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/NumberFormats.h"
#include "records/NameEditor.h"
#include "records/NoRoom.h"
#include "records/RecordList.h"
#include "records/TraceEntries.h"
#include "records/VopAdjustScreen.h"
#include "dialogs/WriteError.h"
#include "dialogs/ReadError.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// Runs a menu whose items change the live Vop or edit the cable table in memory, and commits after
// each item other than Exit. The helpers write nothing to the flash themselves: they change
// entries, mark the table dirty where they edit it directly, and leave the writing to the commit
// at the end of the loop. RecordList answers with a 1-based number and 0 for no choice, so table
// slots are reached as n - 1 after a test for 0. The title is redrawn on each pass and so shows
// the Vop left by the item before.
constexpr uint8_t kMaxCables = 63;  // the table has 64 slots; creation stops one short
// Equal to the upper limit in VopAdjustScreen; the two must change together.
constexpr uint16_t kMaxVop = 6000;

// The order is the numbering ListMenu returns, from 0 for Measurement to 5 for Delete, so it must
// follow the menu table.
enum VopItem : uint8_t { ItemMeasurement, ItemManualSet, ItemExit, ItemSelect, ItemSave, ItemDelete };

void DrawTitle(Instrument& ins) {
  ClearScreen(ins);
  PutAt(ins, 13, 0, {"УКОРОЧЕНИЕ: "_cp, "    VOP: "});
  // Prints at the cursor position PutAt has just left, so it must come straight after the label.
  PrintShortening(ins);
  SetCursor(ins, 0, 1);
  PutColumns(ins, 0x08, 128);
}

void MeasureByKnownLength(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, {"Курсоры установлены"_cp, "The cursors are"});
  PutCentred(ins, 3, {"правильно?"_cp, "positioned correct?"});
  // The adjustment matches the distance between the cursors to a known length, so misplaced
  // cursors would give a wrong Vop. Any answer but Yes leaves Vop as it was.
  if (AskYesNo(ins) == 1) VopAdjustScreen(ins, VopAdjustMode::KnownLength);
}

// Without mounted memory the table in memory means nothing: it is neither offered nor changed.
void SelectFromTable(Instrument& ins) {
  if (!ins.MemoryOk) {
    ShowReadError(ins);
    return;
  }
  const uint8_t n = RecordList(ins, RecordKind::Cable, CableCount(ins));
  if (n == 0) return;
  const uint16_t vop = ins.CableTable[n - 1].Vop;
  // A stored value above the limit is cut to it, so 7000 loads as 6000; the table entry keeps its
  // own value.
  ins.Vop = vop > kMaxVop ? kMaxVop : vop;
}

void SaveToTable(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 1, {"Создать новую"_cp, "Create new"});
  PutCentred(ins, 3, {"запись в таблице?"_cp, "record in table?"});
  const bool create = AskYesNo(ins) == 1;
  if (!ins.MemoryOk) {
    ShowNoRoom(ins);
    return;
  }
  if (create) {
    const uint8_t count = CableCount(ins);
    // With 62 entries the new one goes to slot 62 and the count becomes 63; the next attempt is
    // refused.
    if (count >= kMaxCables || !RoomForCableEntry(ins)) {
      ShowNoRoom(ins);
      return;
    }
    // The entry is built in the slot just past the counted ones. Until CableCount is raised it is
    // not part of the table, so leaving the name editor adds nothing.
    std::memset(ins.CableTable[count].Name, ' ', kNameLength);
    if (!NameEditor(ins, RecordKind::Cable, count)) return;
    ins.CableTable[count].Vop = ins.Vop;
    ins.RootPage.CableCount = static_cast<uint8_t>(count + 1);
    ins.CableTableDirty = true;
  } else {
    const uint8_t n = RecordList(ins, RecordKind::Cable, CableCount(ins));
    // The test for 0 comes first, so n - 1 cannot wrap. Leaving the list or the editor keeps the
    // old Vop of the entry and does not mark the table dirty.
    if (n == 0 || !NameEditor(ins, RecordKind::Cable, static_cast<uint8_t>(n - 1))) return;
    ins.CableTable[n - 1].Vop = ins.Vop;
    ins.CableTableDirty = true;
  }
}

void DeleteFromTable(Instrument& ins) {
  if (!ins.MemoryOk) {
    // No write was tried, so the failure flag is passed as true to bring up the message.
    ShowWriteError(ins, true, WriteErrorCableTable);
    return;
  }
  const uint8_t count = CableCount(ins);
  const uint8_t n = RecordList(ins, RecordKind::Cable, count);
  if (n == 0) return;
  ClearScreen(ins);
  PutCentred(ins, 2, {"Удалить запись?"_cp, "Delete record?"});
  if (AskYesNo(ins) != 1) return;
  RemoveCableEntry(ins, static_cast<uint8_t>(n - 1));
}

}  // namespace

void VopScreen(Instrument& ins) {
  for (;;) {
    DrawTitle(ins);
    // Set again on each pass because the adjustment screen puts its own help context in place.
    SetHelpContext(ins, 211);
    switch (ListMenu(ins, menus::VopMenu, menus::VopLayout)) {
      case ItemMeasurement: MeasureByKnownLength(ins); break;
      case ItemManualSet: VopAdjustScreen(ins, VopAdjustMode::KnownVop); break;
      case ItemExit: return;
      case ItemSelect: SelectFromTable(ins); break;
      case ItemSave: SaveToTable(ins); break;
      case ItemDelete: DeleteFromTable(ins); break;
      default: break;
    }
    // A commit with nothing dirty writes nothing; one that failed before is retried here.
    if (ins.MemoryOk) ShowWriteError(ins, Commit(ins), WriteErrorCableTable);
  }
}

}  // namespace varek
