// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/StatusLine.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Text.h"
#include "measurement/NumberFormats.h"

namespace varek {

namespace {

// The shortening-factor sign of the font, shown before K in Russian.
constexpr uint8_t kShorteningGlyph = 29;

// Writes a text of the current language from the cursor.
void PutText(Instrument& ins, const TextPair& text) { PutAt(ins, ins.LcdColumn, ins.LcdPage, text); }

// Stays on for all text put after it until InvertText is cleared: the pulse row clears it itself
// before the mode word, and DrawStatusLine clears it on both sides of the row.
void Highlight(Instrument& ins) { ins.InvertText = true; }

void PutRightParameter(Instrument& ins) {
  switch (ins.RightParameter) {
    case 0:
      PutText(ins, {"D=", "R="});
      PrintDistance6(ins, RangeLength(ins));
      PutText(ins, {"м"_cp, "m"});
      break;
    case 1:
      // Both branches put four characters before the number, so it starts in the same place in
      // either language.
      if (ins.Language == 1) {
        PutText(ins, {"", "VOP="});
      } else {
        PutText(ins, {"  ", ""});
        PutGlyph(ins, kShorteningGlyph);
        PutChar(ins, '=');
      }
      PrintShortening(ins);
      break;
    case 2:
      // Zoom is held as a power of two: a Zoom of 3 prints 8, right-aligned in six places.
      PutFormatted(ins, ins.Language == 1 ? " Z=%6lu" : " P=%6lu", 1ul << ins.Zoom);
      break;
    case 3:
      PutFormatted(ins, "  G=%2u dB", ins.Gain * 6u);
      break;
    default:
      break;
  }
}

// PutChar takes one character, so the Russian unit is passed as the first element of its
// one-letter text.
void PutUnitLetter(Instrument& ins) { PutChar(ins, ins.Language == 1 ? 'm' : "м"_cp[0]); }

void PutIdleRow(Instrument& ins) {
  switch (ins.DisplayMode) {
    case ModeLive:
    case ModeMemory:
    case ModeCompareLive:
    case ModeCompareMemory:
    case ModeSubtractLive:
    case ModeSubtractMemory:
    case ModeCompareInputs:
    case ModeSubtractInputs:
      PutText(ins, {"L=", "L="});
      PrintDistance8(ins, CursorDistance(ins));
      PutText(ins, {"м "_cp, "m "});
      PutRightParameter(ins);
      break;
    case ModeFrontAdjust:
      // Twelve characters of label leave the row room for the eight of the distance and its unit.
      PutText(ins, {"Фронт зонда:"_cp, "Pulse front:"});
      PrintDistance8(ins, CalibrationDistance(ins, ins.PulseFront));
      PutUnitLetter(ins);
      break;
    case ModePulseCalibration:
      PutText(ins, {"Зонд:     "_cp, "Pulse:    "});
      // The blanks on both sides of the width are put after the highlight starts, so they belong
      // to the highlighted field.
      Highlight(ins);
      PutChar(ins, ' ');
      PrintPulseWidth(ins);
      PutChar(ins, ' ');
      break;
    case ModePulseWidth:
      PutText(ins, {"Зонд:     "_cp, "Pulse:    "});
      Highlight(ins);
      // The factor is 100/128: a ratio of 128 prints 100.0% and 64 prints 50.0%.
      PutFormatted(ins, " %5.1f%% ", ins.PulseWidthRatio * 0.78125);
      break;
    case ModePulseShift:
      PutText(ins, {"Сдвиг зонда:"_cp, "Pulse shift:"});
      PrintDistance8(ins, CalibrationDistance(ins, ins.PulseShift));
      PutUnitLetter(ins);
      break;
    default:
      break;
  }
}

// A signed percentage in the control's format, or the zero text when the value is 0.
void PutPercent(Instrument& ins, bool zero, double percent) {
  // The + flag would put a sign on zero too, so zero has a text of its own, with the same eight
  // characters as the signed form. Callers test the stored setting rather than the percentage, so
  // a small nonzero offset that rounds to 0.0 still shows its sign.
  if (zero) {
    PutFormatted(ins, "   0.0%% ");
  } else {
    PutFormatted(ins, " %+5.1f%% ", percent);
  }
}

// Puts the name plain, then turns the highlight on for the value. An item without a case writes
// nothing, and DrawStatusLine then leaves the row blank.
void PutControlRow(Instrument& ins, uint8_t item) {
  switch (item) {
    case 2:
      PutText(ins, {"Диапазон:  "_cp, "Range:     "});
      Highlight(ins);
      PutChar(ins, ' ');
      PrintDistance6(ins, RangeLength(ins));
      PutText(ins, {" м"_cp, " m"});
      break;
    case 3:
      PutText(ins, {"Зонд: "_cp, "Pulse:"});
      Highlight(ins);
      PutChar(ins, ' ');
      PrintPulseWidth(ins);
      PutChar(ins, ' ');
      // Ends the highlight after the width, so that the automatic or fixed mode beside it reads as
      // plain text.
      ins.InvertText = false;
      if (ins.AutoPulse) {
        PutText(ins, {" Авто."_cp, " Auto "});
      } else {
        PutText(ins, {" Фикс."_cp, " Fixed"});
      }
      break;
    case 4:
      PutText(ins, {"Растяжка:  "_cp, "Zoom:      "});
      Highlight(ins);
      PutFormatted(ins, " %lu ", 1ul << ins.Zoom);
      break;
    case 5:
      PutText(ins, {"Курсор: "_cp, "Cursor: "});
      Highlight(ins);
      // Each name is padded to 13 characters, so the highlighted field keeps its width when the
      // cursor is switched.
      if (ins.ActiveCursor == 1) {
        PutText(ins, {"   нулевой   "_cp, "    zero     "});
      } else {
        PutText(ins, {"измерительный"_cp, "  measuring  "});
      }
      break;
    case 6:
      PutText(ins, {"Усиление:  "_cp, "Gain:      "});
      Highlight(ins);
      PutFormatted(ins, " %2u dB ", ins.Gain * 6u);
      break;
    case 7:
      PutText(ins, {"Смещение:  "_cp, "Offset:    "});
      Highlight(ins);
      PutPercent(ins, ins.Offset == 0, static_cast<double>(OffsetPercent(ins)));
      break;
    case 8:
      PutText(ins, {"Усреднение:   "_cp, "Averaging:    "});
      Highlight(ins);
      PutFormatted(ins, " %d ", ins.AverageRealizations);
      break;
    case 20:
      PutText(ins, {"Смещение \x18\x19:"_cp, "Offset   \x18\x19:"});
      Highlight(ins);
      PutPercent(ins, ins.SecondTraceShiftY == 0, static_cast<double>(SecondTraceShiftYPercent(ins)));
      break;
    case 21:
      PutText(ins, {"Смещение \x1B\x1A: "_cp, "Offset   \x1B\x1A: "});
      Highlight(ins);
      // Seven characters, as many as the signed format below gives, so the field does not change
      // width at zero.
      if (ins.SecondTraceShiftX == 0) {
        PutFormatted(ins, "  0.00%%");
      } else {
        PutFormatted(ins, "%+6.2f%%", static_cast<double>(SecondTraceShiftXPercent(ins)));
      }
      break;
    default:
      break;  // the other items open screens of their own
  }
}

}  // namespace

void DrawStatusLine(Instrument& ins, uint8_t item) {
  if (!ins.StatusRedrawRequest) return;
  SetCursor(ins, 0, 7);
  // An inversion left on by earlier drawing would otherwise reach the control's name, which is put
  // before Highlight is called.
  ins.InvertText = false;
  if (item == 0) {
    PutIdleRow(ins);
  } else {
    PutControlRow(ins, item);
  }
  PutColumn(ins, 0);
  // The row may end with the highlight still on; it is dropped here so that it does not carry over
  // into whatever is written next.
  ins.InvertText = false;
  ClearToEndOfLine(ins);
  ins.StatusRedrawRequest = false;
}

}  // namespace varek
