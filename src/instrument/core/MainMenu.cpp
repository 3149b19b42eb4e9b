// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MainMenu.h"

#include "core/Boot.h"
#include "core/Instrument.h"
#include "core/ModeMenu.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "measurement/MeasurementControls.h"
#include "measurement/PulseFrontCalibration.h"
#include "records/MemoryScreen.h"
#include "records/VopScreen.h"
#include "settings/CalibrationMessage.h"
#include "settings/ComputerMode.h"
#include "settings/InformationScreen.h"
#include "settings/InitialParametersMenu.h"
#include "settings/ParameterSummary.h"

namespace varek {

namespace {

// The shutdown question; yes switches the instrument off and ends every measurement loop.
void AskShutdown(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Выключить питание?"_cp, "Shutdown?"});
  // An answer other than 1 leaves the instrument running, with the question's screen still to be
  // redrawn by whoever called.
  if (AskYesNo(ins) == 1) {
    Shutdown(ins);
    // Set after the last state is recorded and the display blanked. BootSequence clears it again
    // at the next power-on.
    ins.ExitRequest = true;
  }
}

}  // namespace

// Reached through the OpenMainMenuItem hook in CoreState, which lets lower screens open these
// without depending on them. Each case returns once its screen has closed; false means the item
// opens no screen and nothing was done.
bool OpenMainMenuItem(Instrument& ins, uint8_t item) {
  switch (item) {
    case ControlMode: ModeMenu(ins); return true;
    case ControlShutdown: AskShutdown(ins); return true;
    case ControlVop: VopScreen(ins); return true;
    case ControlMemory: MemoryScreen(ins); return true;
    case ControlComputer: ComputerMode(ins); return true;
    case ControlInfo: InformationScreen(ins); return true;
    case ControlParameters: ParameterSummary(ins); return true;
    case ControlCalibrate:
      // The message stays on screen while the search runs.
      ShowCalibrationMessage(ins);
      // Runs after the message is drawn, since the call returns only when the calibration is over.
      PulseFrontCalibration(ins);
      return true;
    case ControlDefault: InitialParametersMenu(ins); return true;
    default:
      return false;
  }
}

}  // namespace varek
