// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/EditLine.h"

#include "core/Instrument.h"
#include "io/Text.h"

namespace varek {

// Highlights one field by switching InvertText around each character, and leaves it clear for the
// next drawing.
void DrawEditLine(Instrument& ins, const char* characters, uint8_t position) {
  SetCursor(ins, 0, 5);
  for (uint8_t i = 0; i < kNameLength; ++i) {
    ins.InvertText = i == position;
    PutChar(ins, characters[i]);
  }
  // Keeps the blanks plain when the last character, position 13, was inverted.
  ins.InvertText = false;
  PutChar(ins, ' ');
  PutChar(ins, ' ');
  ins.InvertText = position == EditLineExit;
  PutFormatted(ins, "%s", Pick(ins, {"Выход"_cp, "Exit"}));
  ins.InvertText = false;
}

}  // namespace varek
