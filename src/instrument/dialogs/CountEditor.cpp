// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/CountEditor.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"

namespace varek {

// Draws the count only while Changed is set and otherwise yields, so the loop rests until
// something wakes it.
uint8_t EditCount(Instrument& ins, const TextPair& title1, const TextPair& title2, uint8_t count) {
  ClearScreen(ins);
  ins.InvertText = false;
  PutCentred(ins, 1, title1);
  PutCentred(ins, 2, title2);
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      ins.Changed = false;
      SetCursor(ins, 55, 5);
      ins.InvertText = true;
      PutFormatted(ins, "%3d", count);
      PutColumn(ins, 0);  // the inverted field ends one column past the digits
      ins.InvertText = false;
    } else {
      Yield(ins);
    }
    // The range is applied even with no key down: a count of 0 becomes 1 and sets Changed, and 255
    // stays 255.
    count = StepByKeys(ins, count, 1, 255);
    if (WasPressed(ins, KeyF)) return count;
  }
}

}  // namespace varek
