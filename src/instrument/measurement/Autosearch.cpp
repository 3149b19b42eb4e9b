#include "measurement/Autosearch.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "measurement/Acquisition.h"
#include "measurement/LineEndSearch.h"
#include "line/LineModel.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/TraceScaling.h"

namespace varek {
namespace {

struct SearchWindow {
  uint8_t Range;
  uint8_t Zoom;
  int32_t Start;        // position units after the pulse
  uint16_t PulseWidth;  // the width that suits the range
};

// Far, middle, near, 128 points each: together they cover the line without a gap from 6 m to past
// the longest range, each overlapping the next a little, so a front at one's edge lies inside another.
constexpr SearchWindow kSearchWindows[3] = {{24, 0, 1048576, 2048}, {21, 1, 65536, 128}, {17, 1, 4096, 4}};
constexpr uint8_t kSearchPoints = 128;

// One search. Accepted only when its normalised amplitude is at least `previous`: it then leaves its
// gain in ZeroCursor, the front's position in MeasuringCursor and its point spacing in `spacing`.
uint16_t Search(Instrument& ins, const SearchWindow& window, uint16_t previous, uint32_t& spacing) {
  ins.Range = window.Range;
  ins.Zoom = window.Zoom;
  ins.WindowStart = ins.PulseShift + window.Start;
  ins.PulseWidth = window.PulseWidth;
  ChooseSearchGain(ins, kSearchPoints);
  const WindowFront found = StrongestFront(ins, kSearchPoints);
  if (found.Amplitude == 0 || found.Amplitude < previous) return previous;
  spacing = PowerOfTwo(ColumnShift(ins));
  ins.ZeroCursor = ins.Gain;
  ins.MeasuringCursor = static_cast<int32_t>(found.Front * spacing) + ins.WindowStart;
  return found.Amplitude;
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
  uint16_t amplitude = 0;
  uint32_t spacing = 0;
  for (const SearchWindow& window : kSearchWindows) amplitude = Search(ins, window, amplitude, spacing);

  // The front lies within one point of the search after the position it found.
  ins.Range = RangeReaching(static_cast<uint32_t>(ins.MeasuringCursor) + spacing);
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
  const uint32_t columnUnits = PowerOfTwo(ins.Range - 7);
  const auto coarse = static_cast<uint16_t>(spacing > columnUnits ? spacing / columnUnits : 1);
  ins.MeasuringCursor = static_cast<int32_t>(LastQuietColumn(ins, column, coarse) * columnUnits);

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
