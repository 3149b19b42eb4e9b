#include "measurement/Autosearch.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/Acquisition.h"
#include "line/LineModel.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/TraceScaling.h"

namespace varek {
namespace {

// One search: a window of n points at `range` (zoom 1) from `start` after the pulse, with the pulse
// width that suits the range. Accepted only when its normalised amplitude is at least `previous`.
uint16_t Search(Instrument& ins, uint8_t range, int32_t start, uint16_t pulseWidth, uint8_t n, uint16_t previous) {
  ins.Range = range;
  ins.Zoom = 1;
  ins.WindowStart = ins.PulseShift + start;
  ins.PulseWidth = pulseWidth;
  return AutoGainSearch(ins, n, previous);
}

void ShowNotFound(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Конец не найден!"_cp, "End is not found!"});
  PutCentred(ins, 4, TextPair{"Возможно линия не"_cp, "Possible line is not"});
  PutCentred(ins, 5, TextPair{"подключена или имеет"_cp, "connected or has too"});
  PutCentred(ins, 6, TextPair{"слишком большую длину"_cp, "greater length"});
  WaitForF(ins, 255);
}

}  // namespace

uint8_t RangeReaching(uint32_t position) {
  for (uint8_t r = 23; r >= 13; --r)
    if ((1u << r) < position) return static_cast<uint8_t>(r + 1);
  return 13;
}

bool SearchLineEnd(Instrument& ins) {
  SaveParameters(ins);
  ins.MeasuringCursor = ins.PulseShift + 4096;
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  // Each accepted search leaves its gain in ZeroCursor and its position in MeasuringCursor.
  const uint16_t far = Search(ins, 24, 1048576, 2048, 60, 0);
  const uint16_t middle = Search(ins, 21, 65536, 128, 64, far);
  Search(ins, 17, 4096, 4, 128, middle);

  ins.Range = RangeReaching(static_cast<uint32_t>(ins.MeasuringCursor));
  ins.Gain = static_cast<uint8_t>(ins.ZeroCursor);
  ins.Zoom = 0;
  ins.WindowStart = 0;
  ins.AutoPulse = 1;
  ApplyAutoPulseWidth(ins);
  Acquire(ins, 0);
  // A position in the last half column of the range rounds to column 128, past the acquired
  // points: it is searched from the last column instead.
  uint8_t column = CursorColumnOf(ins, 0);
  if (column > 127) column = 127;
  ins.MeasuringCursor = static_cast<int32_t>(FindLevelBefore(ins, column, 4) * PowerOfTwo(ins.Range - 7));

  if (ins.PulseShift + 4096 < ins.MeasuringCursor) {
    ins.ZeroCursor = ins.PulseShift;
    SetRangeLimits(ins);
    ClampCursor(ins, 0);
    ClampCursor(ins, 1);
    ins.ActiveCursor = 0;
    return false;
  }
  RestoreParameters(ins);
  return true;
}

void Autosearch(Instrument& ins) {
  if (SearchLineEnd(ins)) ShowNotFound(ins);
}

}  // namespace varek
