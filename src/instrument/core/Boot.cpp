// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Boot.h"

#include <cstring>
#include <mutex>

#include "core/Instrument.h"
#include "core/TitlePictures.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/MeasurementLoop.h"
#include "settings/CalibrationMessage.h"
#include "settings/LastState.h"
#include "storage/Eeprom.h"
#include "storage/Flash.h"

namespace varek {
namespace {

// Clicks made while the window opened must not act on the first screen.
void ConsumePendingPresses(Instrument& ins) {
  for (const uint8_t key : {KeyF, KeyLeft, KeyRight})
    while (WasPressed(ins, key)) {
    }
}

// A message the user acknowledges with KeyF, on a clear screen.
void ShowMemoryFault(Instrument& ins, const char* line2, const char* line3, const char* line6) {
  ClearScreen(ins);
  ins.MemoryOk = false;
  PutCentred(ins, 2, line2);
  PutCentred(ins, 3, line3);
  PutCentred(ins, 6, line6);
  WaitForF(ins, 255);
  ClearScreen(ins);
}

// Probes and mounts the memory image. Without an image the message is Russian: the language setting
// lives in the image. A damaged image still gives its language byte as loaded.
void CheckMemory(Instrument& ins) {
  ins.MemoryOk = true;
  if (ProbeMemory(ins)) {
    ShowMemoryFault(ins, "Память не обнаружена!"_cp, "", "Нажмите кнопку F"_cp);
    ins.HeaderPage.Language = 0;
  } else if (Mount(ins)) {
    ins.Language = ins.HeaderPage.Language;
    ShowMemoryFault(ins, Pick(ins, {"Ошибка работы с"_cp, "Memory error!"}),
                    Pick(ins, {"памятью!"_cp, ""}),
                    Pick(ins, {"Нажмите кнопку F"_cp, "Press the button F"}));
  }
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
  CheckMemory(ins);
  ins.Language = ins.HeaderPage.Language;
  ClearScreen(ins);
  ShowTitleScreen(ins);
  // A stored-trace mode at the last shutdown, or no memory: the pulse is calibrated anew.
  const bool calibrate = PowerOnRestore(ins, false) || !ins.MemoryOk;
  ins.DisplayMode = ModeLive;
  ins.MainMenuItem = 4;
  std::memset(ins.DisplayedRecordName, ' ', sizeof ins.DisplayedRecordName);
  std::memset(ins.LastTraceName, ' ', sizeof ins.LastTraceName);
  std::memset(ins.LastCableName, ' ', sizeof ins.LastCableName);
  if (calibrate) ShowCalibrationMessage(ins);
  MeasurementLoop(ins);
}

void Shutdown(Instrument& ins) {
  RecordLastState(ins);
  std::lock_guard<std::recursive_mutex> guard(ins.panel.DisplayLock);
  ins.panel.BacklightOn = false;
  ClearScreen(ins);
}

}  // namespace varek
