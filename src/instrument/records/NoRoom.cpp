// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/NoRoom.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"

namespace varek {

// Replaces the whole screen with a two-line message and holds the caller until the wait for KeyF
// ends.
void ShowNoRoom(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, {"Нет места для"_cp, "No room for"});
  PutCentred(ins, 4, {"новых записей!"_cp, "new record!"});
  WaitForF(ins, 255);
}

}  // namespace varek
