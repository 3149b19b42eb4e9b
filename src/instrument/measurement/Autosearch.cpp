#include "measurement/Autosearch.h"

#include <cstring>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "line/LineModel.h"
#include "measurement/LineEndSearch.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"

namespace varek {
namespace {

struct SearchWindow {
  uint8_t Range;
  uint8_t Zoom;
  int32_t Start;        // position units after the pulse
  uint16_t PulseWidth;  // the width that suits the range
};

// Near, middle, far, 128 points each: together they cover the line without a gap from 6 m to past
// the longest range, each overlapping the next by several of the next one's points, so a reflection
// that begins at one's edge begins from rest inside the next. The middle and far windows start
// where the probe pulse of their width has settled: a reflection that overlapped the pulse would
// cross rest where the pulse ends. The near one starts on the pulse and judges its course only
// near rest.
constexpr SearchWindow kSearchWindows[3] = {{17, 1, 4096, 4}, {21, 1, 32768, 32}, {24, 0, 655360, 2048}};
constexpr uint8_t kSearchPoints = 128;
// A reflection counts for the end when it reaches this part of the strongest one.
constexpr uint8_t kStrongestShare = 16;

// One window's settled trace and what it needs to be judged again.
struct WindowTrace {
  uint8_t Samples[kSearchPoints];
  uint8_t Gain;
  uint8_t Rest;
  uint8_t Noise;
  int32_t Start;
  uint32_t Spacing;
  uint16_t Strongest;  // normalised to gain 7
};

void TakeWindow(Instrument& ins, const SearchWindow& window, const SearchSampler& sampler, WindowTrace& trace) {
  ins.Range = window.Range;
  ins.Zoom = window.Zoom;
  ins.WindowStart = ins.PulseShift + window.Start;
  ins.PulseWidth = window.PulseWidth;
  sampler.ChooseGain(ins, kSearchPoints);
  trace.Noise = AcquireSettled(ins, sampler);
  std::memcpy(trace.Samples, ins.SampleBuffer, kSearchPoints);
  trace.Gain = ins.Gain;
  trace.Rest = ins.RestLevel;
  trace.Start = ins.WindowStart;
  trace.Spacing = PowerOfTwo(ColumnShift(ins));
  const TraceReflections judged = JudgeTrace(trace.Samples, kSearchPoints, trace.Rest, trace.Noise, 0);
  trace.Strongest = static_cast<uint16_t>(judged.Strongest << (7 - trace.Gain));
}

// The farthest reflection the windows show that reaches a share of the strongest: false when none.
bool FarthestReflection(const WindowTrace (&traces)[3], int32_t& before, uint8_t& gain) {
  uint16_t strongest = 0;
  for (const WindowTrace& t : traces)
    if (t.Strongest > strongest) strongest = t.Strongest;
  bool found = false;
  for (const WindowTrace& t : traces) {
    const uint32_t share = (strongest / kStrongestShare) >> (7 - t.Gain);
    const TraceReflections judged =
        JudgeTrace(t.Samples, kSearchPoints, t.Rest, t.Noise, static_cast<uint8_t>(share < 255 ? share : 255));
    if (judged.Front < 0) continue;
    const int32_t at = t.Start + static_cast<int32_t>(judged.Front * t.Spacing);
    if (!found || at > before) before = at, gain = t.Gain, found = true;
  }
  return found;
}

// At the range that shows it, the column before the farthest reflection on the whole screen; false
// when the screen shows none.
bool LastColumnBeforeEnd(Instrument& ins, const SearchSampler& sampler, int16_t& column) {
  ApplyAutoPulseWidth(ins);
  const uint8_t noise = AcquireSettled(ins, sampler);
  const uint8_t rest = ins.RestLevel;
  const uint8_t strongest = JudgeTrace(ins.SampleBuffer, 128, rest, noise, 0).Strongest;
  column = JudgeTrace(ins.SampleBuffer, 128, rest, noise, strongest / kStrongestShare).Front;
  return column >= 0;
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

uint8_t RangeShowing(uint32_t position) {
  for (uint8_t r = 13; r < 24; ++r)
    if (position <= kLastEndColumn * PowerOfTwo(r - 7)) return r;
  return 24;
}

bool SearchLineEnd(Instrument& ins, const SearchSampler& sampler) {
  SaveParameters(ins);
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  WindowTrace traces[3];
  for (uint32_t i = 0; i < 3; ++i) TakeWindow(ins, kSearchWindows[i], sampler, traces[i]);

  int32_t before = 0;
  uint8_t gain = 0;
  bool found = FarthestReflection(traces, before, gain);
  if (found) {
    ins.Gain = gain;
    ins.Zoom = 0;
    ins.WindowStart = 0;
    ins.AutoPulse = 1;
    // The front lies after the last point before it: the range that shows that point's next
    // position, or the next when the screen finds the front in its last columns.
    ins.Range = RangeShowing(static_cast<uint32_t>(before > 0 ? before : 0) + 1);
    int16_t column = -1;
    for (;;) {
      found = LastColumnBeforeEnd(ins, sampler, column);
      if (!found || column + 1 <= kLastEndColumn || ins.Range == 24) break;
      ++ins.Range;
    }
    if (found) ins.MeasuringCursor = column * static_cast<int32_t>(PowerOfTwo(ins.Range - 7));
  }
  if (found && ins.PulseShift + 4096 < ins.MeasuringCursor) {
    // The averaging the search needed was its own: the screen shows single sweeps, as the search
    // was set up.
    ins.AverageRealizations = 1;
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
