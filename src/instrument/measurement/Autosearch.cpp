// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/Autosearch.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "line/LineModel.h"
#include "measurement/AutosearchMultiples.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/RangeLooks.h"

namespace varek {
namespace {

// A reflection counts for the end when it reaches this part of the strongest one.
constexpr uint8_t kStrongestShare = 16;
// Nearer than this after 0 m a reflection cannot be told from the probe pulse.
constexpr int32_t kNearest = 4096;

// Whether a reflection can be the end: clear of the probe pulse, more than one converter step at the
// least gain (less is the line at rest as the converter rounds it), and a share of the strongest.
bool Counts(const Instrument& ins, const RangeLook& look, const Reflection& r, uint32_t strongest) {
  const uint32_t rise = Normalised(look, r);
  return PositionOf(ins, look, r.Front) > kNearest && rise > 128 && rise >= strongest / kStrongestShare;
}

int32_t Magnitude(int32_t v) { return v < 0 ? -v : v; }

// A reflection's rise at gain 7, with its sign.
int32_t Signed(const RangeLook& look, const Reflection& r) {
  const auto rise = static_cast<int32_t>(Normalised(look, r));
  return r.Rise < 0 ? -rise : rise;
}

// A reflection as the finest screen that confirmed it read it: the known one of the same sign within
// two points of a reading at `at` (of `rise` at gain 7) on a screen of `spacing`, or that reading.
KnownReflection FinestReading(const LineLooks& line, int32_t at, int32_t rise, uint32_t spacing) {
  const bool below = rise < 0;
  const KnownReflection* finest = nullptr;
  for (uint32_t i = 0; i < line.KnownCount; ++i) {
    const KnownReflection& k = line.Known[i];
    if ((k.Rise < 0) == below && Magnitude(k.At - at) <= static_cast<int32_t>(2 * spacing) &&
        (!finest || k.Spacing < finest->Spacing))
      finest = &k;
  }
  return finest ? *finest : KnownReflection{at, rise, spacing, rise};
}

// The screen of range r at the width that suits it.
const RangeLook& RangeScreen(const LineLooks& line, uint8_t r) { return line.Looks[1 + 2 * (r - kShortestSearchRange)]; }

// The farthest reflection that counts, that two screens show and that is no multiple, and the
// shortest range that shows its front by column kLastEndColumn and resolves it there. False when no
// screen shows an end.
bool FindEnd(Instrument& ins, const SearchSampler& sampler, uint8_t& range, int16_t& column) {
  LineLooks line;
  LookAtTheLine(ins, sampler, line);
  uint32_t strongest = 0;
  for (const RangeLook& look : line.Looks)
    for (uint32_t i = 0; i < look.Found.Count; ++i)
      if (PositionOf(ins, look, look.Found.Items[i].Front) > kNearest && Normalised(look, look.Found.Items[i]) > strongest)
        strongest = Normalised(look, look.Found.Items[i]);
  auto counts = [&](const RangeLook& look, const Reflection& r) { return Counts(ins, look, r, strongest); };
  int32_t end = 0;
  uint32_t endSpacing = 0;
  for (const RangeLook& look : line.Looks) {
    for (int32_t i = look.Found.Count - 1; i >= 0; --i) {
      const Reflection& f = look.Found.Items[i];
      const int32_t at = PositionOf(ins, look, f.Front);
      if (endSpacing != 0 && at <= end) break;
      if (counts(look, f) && SeenAgain(ins, line, look, f, counts) &&
          !FinerScreensContradict(ins, line, look, at, Signed(look, f)) &&
          !IsMultiple(ins, line, FinestReading(line, at, Signed(look, f), look.Spacing))) {
        end = at, endSpacing = look.Spacing;
        break;
      }
    }
  }
  if (endSpacing == 0) return false;
  // The same front read at a finer range lies within a column or two of the coarser reading.
  const auto slack = static_cast<int32_t>(2 * endSpacing);
  for (uint8_t r = RangeShowing(static_cast<uint32_t>(end + ins.PulseShift) + 1); r <= kLongestSearchRange; ++r) {
    const RangeLook& look = RangeScreen(line, r);
    for (int32_t i = look.Found.Count - 1; i >= 0; --i) {
      const Reflection& f = look.Found.Items[i];
      const int32_t at = PositionOf(ins, look, f.Front);
      if (!counts(look, f) || at > end + slack || at < end - slack - static_cast<int32_t>(look.Spacing)) continue;
      // A coarse screen may read the end and a multiple close behind it as one.
      if (IsMultiple(ins, line, FinestReading(line, at, Signed(look, f), look.Spacing))) continue;
      if (f.Front + 1 > kLastEndColumn && r < kLongestSearchRange) break;
      range = r;
      column = f.Front;
      ins.Gain = look.Gain;
      return true;
    }
  }
  return false;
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
  for (uint8_t r = kShortestSearchRange; r < kLongestSearchRange; ++r)
    if (position <= kLastEndColumn * PowerOfTwo(r - 7)) return r;
  return kLongestSearchRange;
}

bool SearchLineEnd(Instrument& ins, const SearchSampler& sampler) {
  SaveParameters(ins);
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  ins.AutoPulse = 1;
  uint8_t range = 0;
  int16_t column = -1;
  const bool found = FindEnd(ins, sampler, range, column);
  if (found) {
    // The screen shows the range found as the search judged it.
    const uint8_t gain = ins.Gain;
    ins.Range = range;
    ins.Zoom = 0;
    ins.WindowStart = 0;
    ApplyAutoPulseWidth(ins);
    ins.Gain = gain;
    AcquireSettled(ins, sampler);
    ins.MeasuringCursor = column * static_cast<int32_t>(PowerOfTwo(ins.Range - 7));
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
