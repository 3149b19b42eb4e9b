// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/MemoryTooFull.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"

namespace varek {

// Shows the notice in the chosen language and, below it, a command spelled alike in both.
void ShowMemoryTooFull(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 1, {"Память переполнена,"_cp, "The memory is too"});
  PutCentred(ins, 2, {"изменить ее можно"_cp, "full to change here."});
  PutCentred(ins, 3, {"только на ПК:"_cp, "Delete on the PC:"});
  PutCentred(ins, 5, "varek-disk delete");
  // The count never runs down, so any nonzero value waits for KeyF.
  WaitForF(ins, 255);
}

}  // namespace varek
