// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ReadError.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"

namespace varek {

// Replaces the screen with one message and blocks until KeyF, as the wait's count never runs down.
void ShowReadError(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Ошибка чтения!"_cp, "Read error!"});
  WaitForF(ins, 255);
}

}  // namespace varek
