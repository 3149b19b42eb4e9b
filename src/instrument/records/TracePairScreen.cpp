#include "records/TracePairScreen.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"

namespace varek {
namespace {

enum PairItem : uint8_t { PairMemories = 0, PairLiveAndMemory = 1, PairExit = 2, PairInputs = 3 };

// The pair the current display mode shows; Exit for any other mode.
uint8_t CurrentPair(const Instrument& ins) {
  switch (ins.DisplayMode) {
    case ModeCompareLive:
    case ModeSubtractLive: return PairLiveAndMemory;
    case ModeCompareMemory:
    case ModeSubtractMemory: return PairMemories;
    case ModeCompareInputs:
    case ModeSubtractInputs: return PairInputs;
    default: return PairExit;
  }
}

// The two live inputs; Input is as before afterwards, whatever the measurement screen did with it.
void ShowInputs(Instrument& ins, bool subtract) {
  ins.DisplayMode = subtract ? ModeSubtractInputs : ModeCompareInputs;
  const uint8_t input = ins.Input;
  SelectInput(ins, 0);
  MeasurementLoop(ins);
  SelectInput(ins, input);
}

}  // namespace

void TracePairScreen(Instrument& ins, bool subtract) {
  uint8_t item = CurrentPair(ins);
  for (;;) {
    SetHelpContext(ins, 520);
    ClearScreen(ins);
    PutCentred(ins, 0, subtract ? TextPair{"РАЗНОСТЬ"_cp, "SUBTRACTION"} : TextPair{"СРАВНЕНИЕ"_cp, "COMPARISON"});
    item = subtract ? ListMenu(ins, menus::SubtractionMenu, menus::SubtractionLayout.StartingAt(item))
                    : ListMenu(ins, menus::ComparisonMenu, menus::ComparisonLayout.StartingAt(item));
    switch (item) {
      case PairExit: return;
      case PairInputs: ShowInputs(ins, subtract); break;
      default: break;
    }
  }
}

}  // namespace varek
