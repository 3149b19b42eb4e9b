// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SaveChoices.h"

#include "core/Instrument.h"
#include "dialogs/CountEditor.h"
#include "dialogs/MemoryTooFull.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// Asks for the zoom step and the averaging count of a trace about to be saved. The room in pages
// is settled first, and only then does it limit the length of the zoom menu.
constexpr uint8_t kZoomSteps = 7;

}  // namespace

uint8_t ChooseSaveZoom(Instrument& ins, uint8_t pages) {
  SetHelpContext(ins, 450);
  if (pages == 0 && ins.RootPage.TraceCount > 0 && !RecordDeleteFits(ins)) {
    ShowMemoryTooFull(ins);
    return kNoRoomForRecord;
  }
  ClearScreen(ins);
  if (pages == 0) {
    PutCentred(ins, 2, {"Недостаточно памяти"_cp, "It is not enough"});
    PutCentred(ins, 4, {"для записи!"_cp, "memories for writing!"});
    WaitForF(ins, 255);
    return kNoRoomForRecord;
  }
  PutCentred(ins, 0, {"Выберите растяжку:"_cp, "Select zoom:"});
  // With Range 17 and Zoom 5 this is 5: steps 0 to 5 pass the spacing test, so at most six items
  // are offered.
  const int spacing = ins.Range - ins.Zoom - 7;  // log2 of the position units per sample at step 0
  // Step 0 needs no test, because pages is not zero here.
  uint8_t offered = 1;
  while (offered < kZoomSteps && spacing - offered >= 0 && RecordPages(offered) <= pages) ++offered;
  return ListMenu(ins, menus::SaveZoomMenu, offered, menus::SaveZoomLayout.First, menus::SaveZoomLayout.Start);
}

uint8_t ChooseSaveAveraging(Instrument& ins, uint8_t count) {
  SetHelpContext(ins, 500);
  return EditCount(ins, {"Усреднение при"_cp, "Averaging when"}, {"записи в память:"_cp, "writing in memory:"},
                   count);
}

}  // namespace varek
