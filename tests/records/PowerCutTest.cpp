// SPDX-License-Identifier: GPL-3.0-or-later
// Every record screen waits through Yield, so a power cut stops the instrument on any of them.
#include "dialogs/CharacterPicker.h"
#include "records/MemoryScreen.h"
#include "records/NameEditor.h"
#include "records/RecordList.h"
#include "records/SaveChoices.h"
#include "storage/Flash.h"
#include "records/VopAdjustScreen.h"
#include "records/VopScreen.h"

#include "records/RecordScreens.h"

namespace varek::test {
namespace {

TEST(RecordScreensPowerCut, EveryScreenEndsAtItsWait) {
  struct Case {
    const char* name;
    std::function<void(Instrument&)> screen;
  };
  const Case cases[] = {
      {"memory", [](Instrument& ins) { MemoryScreen(ins); }},
      {"list", [](Instrument& ins) { RecordList(ins, RecordKind::Trace, 0); }},
      {"zoom", [](Instrument& ins) { ChooseSaveZoom(ins, FreePagesForTraceData(ins)); }},
      {"averaging", [](Instrument& ins) { ChooseSaveAveraging(ins, 1); }},
      {"vop", [](Instrument& ins) { VopScreen(ins); }},
      {"adjust", [](Instrument& ins) { VopAdjustScreen(ins, VopAdjustMode::KnownLength); }},
      {"name", [](Instrument& ins) { NameEditor(ins, RecordKind::Cable, 0); }},
      {"picker", [](Instrument& ins) { CharacterPicker(ins, 'A'); }},
  };
  for (const Case& c : cases) {
    DrivenDisk disk;
    disk.d.Run(c.screen);
    disk.d.Down(KeyRight);  // a held key, waiting for frames, must not keep it either
    disk.d.Tick(12);
    disk.d.CutPower();
    EXPECT_FALSE(disk.d.Running()) << c.name;
  }
}

}  // namespace
}  // namespace varek::test
