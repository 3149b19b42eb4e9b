#include "core/Boot.h"

#include <cstring>
#include <mutex>

#include "core/Instrument.h"
#include "core/TitlePictures.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"

namespace varek {
namespace {

// Clicks made while the window opened must not act on the first screen.
void ConsumePendingPresses(Instrument& ins) {
  WasPressed(ins, KeyF);
  WasPressed(ins, KeyLeft);
  WasPressed(ins, KeyRight);
}

void ShowTitleScreen(Instrument& ins) {
  PutBitmap(ins, TitleEmblem.data(), EmblemPosition, EmblemSize);
  PutBitmap(ins, TitleDesignation[ins.Language == 0 ? 0 : 1].data(), DesignationPosition,
            DesignationSize);
  PutCentred(ins, 5, TextPair{"ПОРТАТИВНЫЙ ЦИФРОВОЙ"_cp, "THE PORTATIVE DIGITAL"});
  PutCentred(ins, 6, TextPair{"РЕФЛЕКТОМЕТР"_cp, "REFLECTOMETER"});
  SetHelpContext(ins, 200);
  ins.panel.Sleep(1000);  // a plain pause: presses made meanwhile stay pending
}

}  // namespace

void BootSequence(Instrument& ins) {
  ins.ExitRequest = false;
  ConsumePendingPresses(ins);
  ClearScreen(ins);
  ShowTitleScreen(ins);
  ins.DisplayMode = ModeLive;
  ins.MainMenuItem = 4;
  std::memset(ins.DisplayedRecordName, ' ', sizeof ins.DisplayedRecordName);
  std::memset(ins.LastTraceName, ' ', sizeof ins.LastTraceName);
  std::memset(ins.LastCableName, ' ', sizeof ins.LastCableName);
}

void Shutdown(Instrument& ins) {
  std::lock_guard<std::recursive_mutex> guard(ins.panel.DisplayLock);
  ins.panel.BacklightOn = false;
  ClearScreen(ins);
}

}  // namespace varek
