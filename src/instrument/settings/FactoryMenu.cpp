// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FactoryMenu.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "settings/AveragingMenu.h"
#include "settings/Defaults.h"
#include "settings/ParameterSets.h"
#include "settings/PulseAdjustments.h"
#include "dialogs/Question.h"
#include "settings/ServiceMenu.h"

namespace varek {

void FactoryMenu(Instrument& ins) {
  for (;;) {
    ClearScreen(ins);
    switch (ListMenu(ins, menus::FactoryMenu, menus::FactoryLayout)) {
      case 0:
        // The built-in defaults, even with a working memory: nothing is read from it.
        if (AskQuestion(ins, 2, {{"Загрузить настройки?"_cp, "Load adjustment?"}})) {
          LoadDefaults(ins);
          FinishLoad(ins);
        }
        break;
      case 1:
        ServiceMenu(ins);
        break;
      case 2:
        PulseAdjustMenu(ins);
        break;
      case 3:
        return;
      case 4:  // calibration has no screen of its own here
        break;
      case 5:
        AveragingMenu(ins);
        break;
      case 6:
        if (AskQuestion(ins, 2, {SaveAdjustmentQuestion})) {
          SaveFactorySet(ins);
          CommitSave(ins);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace varek
