// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AveragingMenu.h"

#include "core/Instrument.h"
#include "dialogs/CountEditor.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"

namespace varek {

// Offers the three averaging counts in a loop, opening the editor on the current value and storing
// its result straight back, until item 1 leaves.
void AveragingMenu(Instrument& ins) {
  for (;;) {
    ClearScreen(ins);
    switch (ListMenu(ins, menus::AveragingMenu, menus::AveragingLayout)) {
      case 0:
        ins.AverageRealizations = AveragingEditor(ins, {"реализациям"_cp, "realization"}, ins.AverageRealizations);
        break;
      case 1: return;
      case 2: ins.AverageSamples = AveragingEditor(ins, {"выборкам"_cp, "samples"}, ins.AverageSamples); break;
      case 3: ins.AverageBits = AveragingEditor(ins, {"битам"_cp, "bits"}, ins.AverageBits); break;
      default: break;
    }
  }
}

// The word ends the phrase begun by the fixed heading, so the Russian words passed in must be in
// the dative case.
uint8_t AveragingEditor(Instrument& ins, const TextPair& word, uint8_t value) {
  return EditCount(ins, {"Усреднение по"_cp, "Averaging on"}, word, value);
}

}  // namespace varek
