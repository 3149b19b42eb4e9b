// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SerialNumberEditor.h"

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

// The characters (CP1251) are edited in place until KeyF on Exit.
void EditCharacters(Instrument& ins, char* characters) {
  ClearScreen(ins);
  PutAt(ins, 0, 7, {"серийный номер"_cp, "serial number"});
  PutAt(ins, 0, 6, "--------------");
  for (uint8_t cell = 0; cell < 80; ++cell) PutAlphabetCell(ins, cell);
  uint8_t position = 0;
  // Set so that the first pass draws the edit line before any key is pressed.
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      DrawEditLine(ins, characters, position);
      ins.Changed = false;
    } else {
      Yield(ins);
    }
    position = StepCyclic(ins, position, EditLineExit + 1);
    if (WasPressed(ins, KeyF)) {
      if (position == EditLineExit) return;
      characters[position] = CharacterPicker(ins, characters[position]);
      // The position is below EditLineExit here, so the step reaches Exit at most and never passes
      // it.
      ++position;
      ins.Changed = true;
    }
  }
}

}  // namespace

bool SerialNumberEditor(Instrument& ins) {
  char characters[kNameLength];
  NameFromStored(ins.HeaderPage.SerialNumber, characters);
  for (;;) {
    EditCharacters(ins, characters);
    ClearScreen(ins);
    PutCentred(ins, 2, TextPair{"Записать номер?"_cp, "Write number?"});
    if (AskYesNo(ins) == 1) {
      // Changes the header page without marking it dirty or committing it.
      NameToStored(characters, ins.HeaderPage.SerialNumber);
      return true;
    }
    ClearScreen(ins);
    PutCentred(ins, 1, TextPair{"Вернуться к вводу"_cp, "Return to reentries"});
    PutCentred(ins, 3, TextPair{"серийного номера?"_cp, "serial number?"});
    if (AskYesNo(ins) == 0) return false;
  }
}

}  // namespace varek
