// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ModeMenu.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/Autosearch.h"
#include "measurement/CompensationSetup.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "records/TracePairScreen.h"

namespace varek {
namespace {

// Loops over a list menu: the two trace-pair items come back to the list, an input or the
// autosearch leaves it, and the compensation item leaves only when its setup returns true. The
// first item highlighted is derived from the instrument's state; later passes start at the item
// last chosen. The values are compared with what ListMenu returns, so they must follow the order
// of menus::ModeMenu.
enum ModeItem : uint8_t {
  ItemSubtraction = 0,
  ItemComparison = 1,
  ItemInput2 = 2,
  ItemInput1 = 3,
  ItemAutosearch = 4,
  ItemCompensation = 5,
};

// The item that shows the current state: a display mode other than the live trace, the
// compensation, or the input in use.
uint8_t CurrentItem(const Instrument& ins) {
  // Tested first, so any mode but the live one opens on ItemInput1 even when compensation is on.
  if (ins.DisplayMode != ModeLive) return ItemInput1;
  if (ins.CompensationOn) return ItemCompensation;
  return ins.Input == 1 ? ItemInput2 : ItemInput1;
}

// Stays on the screen while the searches run.
void ShowAutosearchMessage(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Идет автопоиск"_cp, "Goes autoserch of"});
  PutCentred(ins, 3, TextPair{"конца линии,"_cp, "end of line,"});
  PutCentred(ins, 4, TextPair{"обрыва или КЗ"_cp, "breakaway or short"});
  PutCentred(ins, 5, ins.Input == 1 ? TextPair{"для входа 2"_cp, "for input 2"} : TextPair{"для входа 1"_cp, "for input 1"});
  ins.CompensationOn = 0;
}

void ChooseInput(Instrument& ins, uint8_t input) {
  ins.CompensationOn = 0;
  SelectInput(ins, input);
}

}  // namespace

void ModeMenu(Instrument& ins) {
  uint8_t item = CurrentItem(ins);
  for (;;) {
    // Repeated on each pass because the item's screen has drawn over the list.
    SetHelpContext(ins, 510);
    ClearScreen(ins);
    item = ListMenu(ins, menus::ModeMenu, menus::ModeLayout.StartingAt(item));
    switch (item) {
      case ItemSubtraction: TracePairScreen(ins, true); break;
      case ItemComparison: TracePairScreen(ins, false); break;
      case ItemInput2: ChooseInput(ins, 1); return;
      case ItemInput1: ChooseInput(ins, 0); return;
      case ItemAutosearch:
        // Drawn before the two blocking calls; it also turns compensation off for them.
        ShowAutosearchMessage(ins);
        PulseFrontCalibration(ins);
        Autosearch(ins);
        return;
      default:
        if (CompensationSetup(ins)) return;
        break;
    }
  }
}

}  // namespace varek
