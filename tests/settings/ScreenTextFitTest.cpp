// SPDX-License-Identifier: GPL-3.0-or-later
// Every text row the settings, service and information screens and the settings menus draw fits the
// 21 characters of a display row in both languages (see support/ScreenTextFit.h).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "measurement/Parameters.h"
#include "settings/AveragingMenu.h"
#include "settings/CalibrationMessage.h"
#include "settings/ChangeMenu.h"
#include "settings/ComputerMode.h"
#include "settings/DiskFormatScreen.h"
#include "settings/Defaults.h"
#include "settings/InformationScreen.h"
#include "settings/InitialParametersMenu.h"
#include "settings/ParameterSummary.h"
#include "settings/SerialNumberEditor.h"
#include "settings/ServiceMenu.h"
#include "support/MemoryEeprom.h"
#include "support/ScreenTextFit.h"

namespace varek {
namespace {

using test::ScreenVisit;

// Manufacturer; then Representatives: Ukraine, Belarus and each firm of the Russian list; then Exit
// from every menu. Each menu opens on its Exit item again.
std::vector<Key> InformationKeys() {
  std::vector<Key> keys = {KeyLeft, KeyF, KeyF, KeyRight, KeyF, KeyRight, KeyF, KeyF,
                           KeyRight, KeyRight, KeyF, KeyF, KeyLeft, KeyF};
  for (int firm = 0; firm < 6; ++firm) {
    keys.insert(keys.end(), static_cast<size_t>(6 - firm), KeyLeft);
    keys.insert(keys.end(), {KeyF, KeyF});
  }
  keys.insert(keys.end(), {KeyF, KeyF, KeyF});
  return keys;
}

// A blank 32K image in memory for the format, or no image at all.
void UseMemoryImage(Instrument& ins, bool present) {
  static MemoryEepromFile image;
  image.bytes.assign(32 * 1024, 0);
  image.exists = present;
  ins.FileLayer = &image;
}

const std::vector<ScreenVisit>& Visits() {
  using K = std::vector<Key>;
  static const std::vector<ScreenVisit> visits = {
      {"parameter summary, stored trace beside the live one",
       [](Instrument& ins) {
         ins.DisplayMode = ModeCompareLive;
         ins.Range = 24;
         ins.Vop = 0;
         ins.Offset = -32768;
         ins.Zoom = 17;
         ins.Gain = 10;
         ins.PulseWidth = 3840;
         ins.AverageRealizations = 255;
         ins.RecordHeader.Parameters.Block.AverageRealizations = 255;
         std::memset(ins.DisplayedRecordName, 0x9F, 14);
       },
       ParameterSummary, K{KeyF}},
      {"information: maker page, every dealer page",
       {},
       InformationScreen,
       InformationKeys()},
      {"information hidden", [](Instrument& ins) { ins.HeaderPage.HideInformation = 1; }, InformationScreen,
       K{KeyF}},
      {"computer mode", {}, ComputerMode, K{KeyF, KeyRight, KeyF, KeyF, KeyLeft, KeyF}},
      {"averaging menu and its three editors", [](Instrument& ins) { ins.AverageSamples = 255; }, AveragingMenu,
       K{KeyLeft, KeyF, KeyF, KeyRight, KeyF, KeyF, KeyRight, KeyRight, KeyF, KeyF, KeyF}},
      {"calibration message", {}, ShowCalibrationMessage, K{}},
      {"service menu, its viewing items and the information question", {}, ServiceMenu,
       K{KeyLeft, KeyLeft, KeyLeft, KeyF, KeyLeft, KeyLeft, KeyF, KeyLeft, KeyF, KeyRight, KeyRight, KeyF,
         KeyRight, KeyRight, KeyRight, KeyRight, KeyF, KeyF, KeyF}},
      {"serial number editor and both of its questions", {}, [](Instrument& ins) { SerialNumberEditor(ins); },
       K{KeyF, KeyF, KeyLeft, KeyLeft, KeyF, KeyF, KeyF}},
      {"disk format that succeeds", [](Instrument& ins) { UseMemoryImage(ins, true); }, DiskFormatScreen,
       K{KeyRight, KeyF, KeyF}},
      {"INITIAL PARAMETERS, Change, right parameter and factory menus, every question answered no",
       [](Instrument& ins) { ins.ServiceMode = 1; }, InitialParametersMenu,
       K{// INITIAL PARAMETERS opens on Exit each time: User, Factory and Auto shutdown questions
         KeyRight, KeyF, KeyF, KeyRight, KeyRight, KeyF, KeyF, KeyRight, KeyRight, KeyRight, KeyF, KeyF,
         // Change, opening on Exit: right parameter menu, power-on question, save question
         KeyLeft, KeyF, KeyLeft, KeyLeft, KeyLeft, KeyLeft, KeyF, KeyF, KeyLeft, KeyF, KeyF, KeyRight, KeyF,
         KeyF,
         // Factory set, opening on Exit: load question, save question, Exit
         KeyRight, KeyRight, KeyF, KeyLeft, KeyLeft, KeyLeft, KeyF, KeyF, KeyRight, KeyRight, KeyRight, KeyF,
         KeyF, KeyF,
         // Exit from Change, Exit from INITIAL PARAMETERS
         KeyF, KeyF}},
      {"disk format that fails", [](Instrument& ins) { UseMemoryImage(ins, false); }, DiskFormatScreen,
       K{KeyRight, KeyF, KeyF}},
  };
  return visits;
}

TEST(ScreenTexts, EveryRowFitsTheDisplayInBothLanguages) { test::ExpectEveryRowFits(Visits()); }

}  // namespace
}  // namespace varek
