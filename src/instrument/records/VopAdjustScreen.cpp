// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/VopAdjustScreen.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/NumberFormats.h"

namespace varek {

namespace {

// Lets the user step Vop with the left and right keys and see at once what it means as a
// shortening, a velocity factor and a speed. VopAdjustScreen draws the title once and then loops,
// calling DrawValues when Changed is set and Yield when it is not. Vop itself is the working
// value, so there is no copy to cancel and KeyF leaves the last step in force.
constexpr uint8_t kMicroSign = 0xFE;

void DrawValues(Instrument& ins, VopAdjustMode mode) {
  const auto k = static_cast<double>(ShorteningFactor(ins.Vop));
  const bool english = ins.Language == 1;
  if (mode == VopAdjustMode::KnownLength) {
    PutAt(ins, 0, 3, {"Длина:"_cp, "Length:"});
    ins.InvertText = true;
    PrintDistance8(ins, CursorDistance(ins));
    PutFormatted(ins, "%s", Pick(ins, {"м"_cp, "m"}));
    PutColumn(ins, 0);
    ins.InvertText = false;
  }
  // The Russian label of K stands in both languages.
  PutAt(ins, 0, 5, "Укорочение:   "_cp);
  ins.InvertText = true;
  PutFormatted(ins, "%5.3f", k);
  PutColumn(ins, 0);
  ins.InvertText = false;
  PutAt(ins, 0, 6, "VOP:          ");
  // K above is highlighted in both languages, 1/K only in English.
  ins.InvertText = english;
  PutFormatted(ins, "%5.3f", 1.0 / k);
  PutColumn(ins, 0);
  ins.InvertText = false;
  // The sign has its own glyph, so the English label goes out in three pieces. They add up to 14
  // characters, like the other labels on rows 5 to 7, which keeps the values in line.
  if (english) {
    PutAt(ins, 0, 7, "V/2 [m/");
    PutGlyph(ins, kMicroSign);
    PutFormatted(ins, "s]:   ");
  } else {
    PutAt(ins, 0, 7, "V/2 [м/мкс]:  "_cp);
  }
  // Half of 300 m/us divided by K: K = 1.5 shows 100.0 here and 0.667 on the row above.
  PutFormatted(ins, "%5.1f", 150.0 / k);
  PutColumn(ins, 0);
}

}  // namespace

void VopAdjustScreen(Instrument& ins, VopAdjustMode mode) {
  ClearScreen(ins);
  if (mode == VopAdjustMode::KnownLength) {
    SetHelpContext(ins, 570);
    PutCentred(ins, 0, {"УСТАНОВКА ИЗВЕСТНОЙ"_cp, "Set known lengths"});
    PutCentred(ins, 1, {"ДЛИНЫ"_cp, ""});
  } else {
    SetHelpContext(ins, 212);
    PutCentred(ins, 0, {"УСТАНОВКА УКОРОЧЕНИЯ"_cp, "Set known VOP"});
  }
  // Forces the first drawing. Later ones depend on the calls in the loop raising Changed, as the
  // loop does not raise it itself.
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      ins.Changed = false;
      DrawValues(ins, mode);
    } else {
      Yield(ins);
    }
    const int up = StepCount(ins, KeyRight);
    // Right steps minus left steps, so equal counts cancel out. KeyF is tested after this, so
    // steps counted in the same pass still take effect.
    ins.Vop = StepValue(ins, ins.Vop, static_cast<int16_t>(up - StepCount(ins, KeyLeft)), 0, 6000);
    if (WasPressed(ins, KeyF)) return;
  }
}

}  // namespace varek
