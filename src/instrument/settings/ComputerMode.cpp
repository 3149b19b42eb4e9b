// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ComputerMode.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"

namespace varek {

// Alternates between a message that waits for KeyF and a question about leaving, so one stray key
// press cannot end the mode.
void ComputerMode(Instrument& ins) {
  SetHelpContext(ins, 560);
  for (;;) {
    ClearScreen(ins);
    PutCentred(ins, 1, TextPair{"Режим работы с"_cp, "The mode of working"});
    PutCentred(ins, 2, TextPair{"компьютером."_cp, "with computer."});
    WaitForF(ins, 255);
    ClearScreen(ins);
    PutCentred(ins, 2, TextPair{"Выход из режима?"_cp, "Exit from mode?"});
    // Any other answer goes round again and redraws the message.
    if (AskYesNo(ins) == 1) return;
  }
}

}  // namespace varek
