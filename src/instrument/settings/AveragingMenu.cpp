#include "settings/AveragingMenu.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"

namespace varek {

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

uint8_t AveragingEditor(Instrument& ins, const TextPair& word, uint8_t value) {
  ClearScreen(ins);
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      ins.InvertText = false;
      PutCentred(ins, 1, TextPair{"Усреднение по"_cp, "Averaging on"});
      PutCentred(ins, 2, word);
      ins.InvertText = true;
      SetCursor(ins, 55, 5);
      PutFormatted(ins, "%3d", value);
      PutColumn(ins, 0);  // the inverted field ends one column past the digits
      ins.InvertText = false;
      ins.Changed = false;
    } else {
      Yield(ins);
    }
    value = StepByKeys(ins, value, 1, 255);
    if (WasPressed(ins, KeyF)) return value;
  }
}

}  // namespace varek
