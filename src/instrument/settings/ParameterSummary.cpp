// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ParameterSummary.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/NumberFormats.h"

namespace varek {

namespace {

// Every label puts its "=" in character position 12, so the values line up.
void PutRangeRow(Instrument& ins) {
  PutAt(ins, 0, 0, {"Диапазон   =  "_cp, "Range      =  "});
  PrintDistance6(ins, RangeLength(ins));
  PutFormatted(ins, "%s", Pick(ins, {"м"_cp, "m"}));
}

// Six places for the number: the full-scale offsets read -100.0% and +100.0% inside the row.
void PutOffsetRow(Instrument& ins) {
  PutAt(ins, 0, 5, {"Смещение   =  "_cp, "Offset     =  "});
  if (ins.Offset == 0) {
    PutFormatted(ins, "   0.0%%");
  } else {
    PutFormatted(ins, "%+6.1f%%", static_cast<double>(OffsetPercent(ins)));
  }
}

// Beside a stored trace with the live one, the record's count comes first.
void PutAveragingRow(Instrument& ins) {
  PutAt(ins, 0, 6, {"Усреднение =  "_cp, "Averaging  =  "});
  if (ins.DisplayMode == ModeCompareLive || ins.DisplayMode == ModeSubtractLive) {
    PutFormatted(ins, "%3d/%3d", ins.RecordHeader.Parameters.Block.AverageRealizations, ins.AverageRealizations);
  } else {
    PutFormatted(ins, "    %3d", ins.AverageRealizations);
  }
}

// Names are held in the display font's code page: drawn without conversion.
void PutNameRow(Instrument& ins) {
  PutAt(ins, 0, 7, {"Имя:   "_cp, "Name:  "});
  for (char c : ins.DisplayedRecordName) PutGlyph(ins, static_cast<uint8_t>(c));
}

}  // namespace

void ParameterSummary(Instrument& ins) {
  SetHelpContext(ins, 350);
  ClearScreen(ins);
  PutRangeRow(ins);
  PutAt(ins, 0, 1, {"Укорочение =    "_cp, "VOP        =    "});
  PrintShortening(ins);
  SetCursor(ins, 0, 2);
  PutFormatted(ins, Pick(ins, {"Растяжка   =   %6lu"_cp, "Zoom       =   %6lu"}), 1ul << ins.Zoom);
  SetCursor(ins, 0, 3);
  PutFormatted(ins, Pick(ins, {"Усиление   =    %2u dB"_cp, "Gain       =    %2u dB"}), ins.Gain * 6u);
  PutAt(ins, 0, 4, {"Зонд       =  "_cp, "Pulse      =  "});
  PrintPulseWidth(ins);
  PutOffsetRow(ins);
  PutAveragingRow(ins);
  if (ins.DisplayMode == ModeMemory || ins.DisplayMode == ModeCompareLive || ins.DisplayMode == ModeSubtractLive)
    PutNameRow(ins);
  WaitForF(ins, 255);
}

}  // namespace varek
