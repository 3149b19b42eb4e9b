// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ChangeMenu.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "settings/FactoryMenu.h"
#include "settings/ParameterSets.h"
#include "settings/PulseAdjustments.h"
#include "dialogs/Question.h"

namespace varek {

namespace {

// Runs the menu of changeable settings as a loop that passes each choice to its own screen and
// comes back until item 4 leaves. This question supplies the answer for the power-on choice, which
// is kept in the root page, while the right-hand parameter goes to the live settings.
bool AskRestoreUserAtPowerOn(Instrument& ins) {
  return AskQuestion(ins, 0, {{"Восстанавливать"_cp, ""},
                              {"пользовательские"_cp, "Restore user"},
                              {"настройки при"_cp, "adjustment at"},
                              {"включении?"_cp, "power on?"}});
}

}  // namespace

void ChangeMenu(Instrument& ins) {
  for (;;) {
    SetHelpContext(ins, 590);
    ClearScreen(ins);
    // ServiceMode only shapes the layout; the switch does not test it again before opening the
    // factory menu.
    switch (ListMenu(ins, menus::ChangeMenu, menus::ChangeLayout(ins.ServiceMode))) {
      case 0:
        // RightParameterMenu does not clear the screen itself.
        ClearScreen(ins);
        RightParameterMenu(ins);
        break;
      case 1:
        PulseWidthAdjustment(ins);
        break;
      case 2:
        PulseShiftAdjustment(ins);
        break;
      // The flag is the reverse of the question: Yes stores 0, No stores 1.
      case 3:
        // Reaches the image with the next commit of the root page, at the latest at shutdown.
        ins.RootPage.ResumeFlag = AskRestoreUserAtPowerOn(ins) ? 0 : 1;
        break;
      case 4:
        return;
      case 5:
        if (AskQuestion(ins, 2, {SaveAdjustmentQuestion})) {
          // The set must be captured before the commit that writes it.
          SaveUserSet(ins);
          CommitSave(ins);
        }
        break;
      case 6:
        FactoryMenu(ins);
        break;
      default:
        break;
    }
  }
}

// Opens on the current choice and stores the item number as the value, so reordering the menu
// changes what a stored value means.
void RightParameterMenu(Instrument& ins) {
  ins.RightParameter = ListMenu(ins, menus::RightParameterMenu, menus::RightParameterLayout.StartingAt(ins.RightParameter));
}

}  // namespace varek
