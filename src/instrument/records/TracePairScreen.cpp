// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/TracePairScreen.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "measurement/ReferenceTrace.h"
#include "records/RecordKind.h"
#include "records/RecordList.h"
#include "records/TracePairChecks.h"
#include "dialogs/ReadError.h"
#include "settings/StoredSetLoad.h"
#include "settings/StoredTraceSupport.h"
#include "storage/Flash.h"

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

// A stored trace chosen from the list and read into the record buffer; its 0-based index, or
// kNoRecord when the user left the list or the record could not be read (after the message).
constexpr int kNoRecord = -1;
int ChooseRecord(Instrument& ins) {
  const uint8_t chosen = RecordList(ins, RecordKind::Trace, TraceCount(ins));
  if (chosen == 0) return kNoRecord;
  const auto index = static_cast<uint8_t>(chosen - 1);
  if (ReadTraceRecord(ins, index)) {
    ShowReadError(ins);
    return kNoRecord;
  }
  return index;
}

// Shows the pair in `mode` with the second trace unshifted, until the user leaves the mode.
void ShowStoredPair(Instrument& ins, uint8_t mode) {
  ins.DisplayMode = mode;
  ins.SecondTraceShiftX = 0;
  ins.SecondTraceShiftY = 0;
  SetReferenceLimits(ins, ins.RecordHeader.ZoomStep);
  MeasurementLoop(ins);
}

// Two stored traces: the one chosen first becomes the second trace, its parameters the live ones.
// Backing out of the second list, or a second record that cannot be read or compared, leaves them so.
void ShowMemories(Instrument& ins, bool subtract) {
  const int first = ChooseRecord(ins);
  if (first == kNoRecord) return;
  ins.RootPage.FirstTraceIndex = static_cast<uint8_t>(first);
  SaveParameters(ins);
  LoadRecordParameters(ins);
  CopyReferenceSamples(ins);
  const uint8_t firstZoomStep = ins.RecordHeader.ZoomStep;
  const int second = ChooseRecord(ins);
  if (second == kNoRecord) return;
  ins.RootPage.SecondTraceIndex = static_cast<uint8_t>(second);
  if (!RecordsComparable(ins, firstZoomStep)) {
    ShowIncomparable(ins);
    return;
  }
  ShowStoredPair(ins, subtract ? ModeSubtractMemory : ModeCompareMemory);
}

// The live trace against a stored one; when their settings differ the user may adopt the record's.
void ShowLiveAndMemory(Instrument& ins, bool subtract) {
  const int chosen = ChooseRecord(ins);
  if (chosen == kNoRecord) return;
  const auto index = static_cast<uint8_t>(chosen);
  CopyRecordName(ins, index);
  ins.RootPage.FirstTraceIndex = index;
  SaveParameters(ins);
  CopyReferenceSamples(ins);
  if (!ParametersComparable(ins)) {
    ClearScreen(ins);
    PutCentred(ins, 0, TextPair{"Прибор не настроен"_cp, "The device is not"});
    PutCentred(ins, 1, TextPair{"по памяти!"_cp, "adjusted on memories!"});
    PutCentred(ins, 3, TextPair{"Настроить?"_cp, "Adjust?"});
    if (AskYesNo(ins) != 1) return;
    LoadRecordParameters(ins);
  }
  ShowStoredPair(ins, subtract ? ModeSubtractLive : ModeCompareLive);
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
      case PairMemories: ShowMemories(ins, subtract); break;
      case PairLiveAndMemory: ShowLiveAndMemory(ins, subtract); break;
      default: ShowInputs(ins, subtract); break;
    }
  }
}

}  // namespace varek
