// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/NameEditor.h"

#include <cstring>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "dialogs/CharacterPicker.h"
#include "dialogs/EditLine.h"
#include "dialogs/StoredName.h"

namespace varek {

namespace {

// A stored name is converted into a working line, edited there, and converted back only after a
// yes to the write question. Picking characters and recalling the last name change that line
// alone, so a refusal leaves the table entry untouched. Going back to the editor keeps the line as
// it was typed. No table is marked for a commit here; that stays with the caller.
char* StoredNameOf(Instrument& ins, RecordKind kind, uint8_t index) {
  return kind == RecordKind::Trace ? ins.TraceDirectory[index].Name : ins.CableTable[index].Name;
}

char* LastNameOf(Instrument& ins, RecordKind kind) {
  return kind == RecordKind::Trace ? ins.LastTraceName : ins.LastCableName;
}

void DrawEditor(Instrument& ins) {
  ClearScreen(ins);
  PutAt(ins, 18, 7, {"название"_cp, "  name"});
  PutAt(ins, 0, 6, "--------------");
  for (uint8_t k = 0; k < 80; ++k) PutAlphabetCell(ins, k);
}

// Edits `line` until KeyF on the Exit field.
void EditLine(Instrument& ins, RecordKind kind, char* line) {
  DrawEditor(ins);
  uint8_t position = 0;
  LoneStep lone;  // as in the character picker
  bool afterChord = false;
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      ins.Changed = false;
      DrawEditLine(ins, line, position);
    } else {
      Yield(ins);
    }
    // Both keys must be up to end a chord: releasing just one leaves afterChord set, so the other
    // cannot start repeating.
    if (!IsKeyLeftHeld(ins) && !IsKeyRightHeld(ins)) {
      lone.taken = false;
      afterChord = false;
    }
    if (IsChordHeld(ins)) {
      // The presses that made the chord do not move the position as well.
      WasPressed(ins, KeyLeft);
      WasPressed(ins, KeyRight);
      // The first key of the chord may already have stepped the position before the second came
      // down.
      position = lone.TakeBack(ins, position);
      afterChord = true;
      std::memcpy(line, LastNameOf(ins, kind), kNameLength);
      ins.Changed = true;
    } else if (afterChord) {
      // The key still held after the chord does not repeat: only a new press steps.
      position = StepCyclicByPresses(ins, position, EditLineExit + 1);
    } else {
      const uint8_t before = position;
      position = StepCyclic(ins, position, EditLineExit + 1);
      lone.Note(before, position);
    }
    if (WasPressed(ins, KeyF)) {
      if (position == EditLineExit) return;
      line[position] = CharacterPicker(ins, line[position]);
      // After the last character this lands on the Exit field, where the next KeyF ends the
      // editing.
      if (position < EditLineExit) ++position;
      ins.Changed = true;
    }
  }
}

}  // namespace

bool NameEditor(Instrument& ins, RecordKind kind, uint8_t index) {
  SetHelpContext(ins, 401);
  char line[kNameLength];
  NameFromStored(StoredNameOf(ins, kind, index), line);
  for (;;) {
    EditLine(ins, kind, line);
    ClearScreen(ins);
    PutCentred(ins, 2, {"Записать в таблицу?"_cp, "Write to table?"});
    if (AskYesNo(ins) == 1) {
      NameToStored(line, StoredNameOf(ins, kind, index));
      // Kept in the editor's form, not the stored one, so the chord can copy it straight into the
      // line.
      std::memcpy(LastNameOf(ins, kind), line, kNameLength);
      return true;
    }
    ClearScreen(ins);
    PutCentred(ins, 1, {"Вернуться к вводу"_cp, "Return to reentries"});
    PutCentred(ins, 3, {"названия кабеля?"_cp, "name of cable?"});
    if (AskYesNo(ins) == 0) return false;
  }
}

}  // namespace varek
