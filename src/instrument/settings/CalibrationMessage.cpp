// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/CalibrationMessage.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Text.h"

namespace varek {

// Draws the notice on rows 2, 4 and 5; the last is empty in Russian, whose text already ends on
// row 4.
void ShowCalibrationMessage(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Подождите,"_cp, "Wait,"});
  PutCentred(ins, 4, TextPair{"идет калибровка"_cp, "proceeding"});
  PutCentred(ins, 5, TextPair{"", "calibration"});
}

}  // namespace varek
