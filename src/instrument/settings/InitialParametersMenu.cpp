// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/InitialParametersMenu.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "settings/ChangeMenu.h"
#include "settings/Defaults.h"
#include "settings/LastState.h"
#include "settings/ParameterSets.h"
#include "dialogs/Question.h"

namespace varek {

namespace {

void DrawTitle(Instrument& ins) {
  SetHelpContext(ins, 580);
  ClearScreen(ins);
  PutCentred(ins, 0, TextPair{"НАЧАЛЬНАЯ УСТАНОВКА"_cp, "INITIAL PARAMETERS"});
  SetCursor(ins, 0, 1);
  PutColumns(ins, 0x08, 128);  // a rule under the title
}

}  // namespace

void InitialParametersMenu(Instrument& ins) {
  for (;;) {
    DrawTitle(ins);
    // Service mode changes only the layout passed in; the case numbers below serve both layouts.
    switch (ListMenu(ins, menus::InitialParametersMenu, menus::InitialParametersLayout(ins.ServiceMode))) {
      case 0:
        // Any stored value other than 0 reads as English, so the switch goes by that too.
        ins.Language = ins.Language == 0 ? 1 : 0;
        break;
      case 1:
        ChangeMenu(ins);
        break;
      case 2:
        return;
      case 3:
        if (AskQuestion(ins, 1, {{"Восстановить"_cp, "Restore"},
                                 {"пользовательские"_cp, "user"},
                                 {"настройки?"_cp, "adjustment?"}})) {
          // With force set the user set is loaded even when the root page asks for the last state
          // to be resumed.
          PowerOnRestore(ins, true);
          return;
        }
        break;
      case 4:
        if (RestoreFactoryAdjustment(ins)) return;
        break;
      case 5:
        // The answer is not kept: the instrument has no timer that switches it off.
        AskQuestion(ins, 2, {{"Выключать прибор"_cp, "Shutdown the"}, {"по таймеру?"_cp, "device on timer?"}});
        break;
      default:
        break;
    }
  }
}

bool RestoreFactoryAdjustment(Instrument& ins) {
  if (!AskQuestion(ins, 1, {{"Восстановить"_cp, "Restore"},
                            {"заводские"_cp, "factory"},
                            {"настройки?"_cp, "adjustment?"}})) {
    return false;
  }
  if (ins.MemoryOk) {
    // The pulse settings go first because LoadFactorySet does not load them, and FinishLoad may
    // work out the automatic pulse width from the ratio.
    LoadPulseSettings(ins, true);
    LoadFactorySet(ins);
  } else {
    LoadDefaults(ins);
  }
  FinishLoad(ins);
  return true;
}

}  // namespace varek
