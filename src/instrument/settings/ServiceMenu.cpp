// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ServiceMenu.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "settings/DiskFormatScreen.h"
#include "settings/ParameterSets.h"
#include "settings/SerialNumberEditor.h"

namespace varek {

namespace {

// The header values reach the memory with the factory set (which takes the live parameters too).
void SaveHeaderValues(Instrument& ins) {
  SaveFactorySet(ins);
  CommitSave(ins);
}

void AskHideInformation(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Скрыть меню"_cp, "Hide the menu"});
  PutCentred(ins, 3, TextPair{"'Информация'?"_cp, "'Information'?"});
  ins.HeaderPage.HideInformation = AskYesNo(ins);
  SaveHeaderValues(ins);
}

}  // namespace

void ServiceMenu(Instrument& ins) {
  for (;;) {
    ClearScreen(ins);
    switch (ListMenu(ins, menus::ServiceMenu, menus::ServiceLayout)) {
      case 3: return;
      case 4:
        if (SerialNumberEditor(ins)) SaveHeaderValues(ins);
        break;
      case 6: DiskFormatScreen(ins); break;
      case 7: AskHideInformation(ins); break;
      default: break;  // the viewing items: nothing to show here
    }
  }
}

}  // namespace varek
