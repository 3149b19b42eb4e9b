// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/RangeLooks.h"

#include "core/Instrument.h"
#include "line/LineModel.h"
#include "measurement/Autosearch.h"
#include "measurement/Parameters.h"
#include "measurement/ProbePulse.h"

namespace varek {
namespace {

bool HoldsStill(const uint8_t* s, uint8_t j) {
  auto near = [](int32_t a, int32_t b) { return a - b <= 1 && b - a <= 1; };
  return s[j] > 4 && s[j] < 251 && near(s[j], s[j - 1]) && near(s[j - 1], s[j - 2]);
}

// The gain for the reflections after the probe pulse: chosen over the points from the first where
// the pulse, at the least gain, has come back to rest or holds still off the converter's limits
// (on a reflection it ran into); the least gain when it never does.
void ChooseGainPastThePulse(Instrument& ins, const SearchSampler& sampler) {
  const int32_t start = ins.WindowStart;
  const auto spacing = static_cast<int32_t>(PowerOfTwo(ColumnShift(ins)));
  ins.Gain = 0;
  ins.AverageRealizations = 16;
  sampler.Acquire(ins, 0);
  const uint8_t* s = ins.SampleBuffer;
  uint8_t quiet = 128;
  for (uint8_t j = 2; j < 128 && quiet == 128; ++j) {
    if (start + j * spacing <= ins.PulseShift) continue;
    const int32_t d = s[j] - ins.RestLevel;
    if ((d >= -2 && d <= 2) || HoldsStill(s, j)) quiet = j;
  }
  if (quiet > 112) return;
  ins.WindowStart = start + quiet * spacing;
  sampler.ChooseGain(ins, static_cast<uint8_t>(128 - quiet));
  ins.WindowStart = start;
}

// The screen of `range` from `start` with pulse width `width`, averaged as far as its noise needs,
// and the reflections on it.
void LookAt(Instrument& ins, const SearchSampler& sampler, LineLooks& line, uint8_t range, uint16_t width,
            uint8_t zoom = 0, int32_t start = 0) {
  RangeLook& look = line.Looks[line.Count++];
  ins.Range = range;
  ins.Zoom = zoom;
  ins.WindowStart = start;
  ins.PulseWidth = width;
  ChooseGainPastThePulse(ins, sampler);
  TraceView view;
  view.Noise = AcquireSettled(ins, sampler);
  view.Rest = ins.RestLevel;
  look.Range = range;
  look.Width = width;
  look.Gain = ins.Gain;
  look.Start = start;
  look.Spacing = PowerOfTwo(ColumnShift(ins));
  const auto spacing = static_cast<int64_t>(look.Spacing);
  const int64_t duration = PulseDuration(ins);
  view.Pulse = static_cast<uint16_t>(duration / spacing);
  view.ProbeEnd = static_cast<int32_t>((ProbePulseEnd(ins) + ins.PulseShift - start) / spacing);
  look.Noise = view.Noise;
  look.Clear = view.ProbeEnd + 1;
  Reflection known[kMaxKnownReflections];
  for (uint32_t i = 0; i < line.KnownCount; ++i) {
    const int64_t at = line.Known[i].At + ins.PulseShift - start;
    const int32_t rise = line.Known[i].Rise;
    const int32_t steps = (rise < 0 ? -rise : rise) >> (7 - look.Gain);
    known[i] = {static_cast<int16_t>(at >= 0 ? at / spacing : -1 - (-at - 1) / spacing),
                static_cast<int16_t>(rise < 0 ? -steps : steps)};
  }
  view.Known = known;
  view.KnownCount = line.KnownCount;
  look.Found = JudgeTrace(ins.SampleBuffer, 128, view);
}

// Adds what two screens now show at the same place to the known reflections.
void Confirm(const Instrument& ins, LineLooks& line) {
  for (uint32_t k = 0; k < line.Count; ++k) {
    const RangeLook& look = line.Looks[k];
    for (uint32_t i = 0; i < look.Found.Count; ++i) {
      const Reflection& r = look.Found.Items[i];
      if (!SeenAgain(ins, line, look, r, [](const RangeLook&, const Reflection&) { return true; })) continue;
      const int32_t at = PositionOf(ins, look, r.Front);
      const auto height = static_cast<int32_t>(Normalised(look, r));
      const int32_t rise = r.Rise < 0 ? -height : height;
      bool known = false;
      for (uint32_t n = 0; n < line.KnownCount && !known; ++n) {
        const int32_t d = line.Known[n].At - at;
        known = d >= -static_cast<int32_t>(2 * look.Spacing) && d <= static_cast<int32_t>(2 * look.Spacing) &&
                (line.Known[n].Rise < 0) == (r.Rise < 0);
      }
      if (known || line.KnownCount == kMaxKnownReflections) continue;
      line.Known[line.KnownCount++] = {at, rise, look.Spacing, rise};
    }
  }
}

// Each known reflection's height as most screens of about its scale read it: the median of their
// readings nearest its place. A narrow pulse may end before a reflection reaches its whole height,
// and where another reflection's pulse ends on its front, the reading takes off what that one
// seems to give back; most screens read it whole.
void MeasureHeights(const Instrument& ins, LineLooks& line) {
  for (uint32_t n = 0; n < line.KnownCount; ++n) {
    KnownReflection& known = line.Known[n];
    int32_t readings[kSearchLooks];
    uint32_t count = 0;
    for (uint32_t k = 0; k < line.Count; ++k) {
      const RangeLook& look = line.Looks[k];
      if (look.Spacing > 4 * known.Spacing) continue;
      int32_t nearest = -1, reading = 0;
      for (uint32_t i = 0; i < look.Found.Count; ++i) {
        const Reflection& r = look.Found.Items[i];
        const int32_t d = PositionOf(ins, look, r.Front) - known.At;
        const int32_t distance = d < 0 ? -d : d;
        if ((r.Rise < 0) != (known.Rise < 0) || distance > static_cast<int32_t>(2 * look.Spacing)) continue;
        if (nearest < 0 || distance < nearest) nearest = distance, reading = static_cast<int32_t>(Normalised(look, r));
      }
      if (nearest >= 0) readings[count++] = reading;
    }
    for (uint32_t i = 1; i < count; ++i)
      for (uint32_t k = i; k > 0 && readings[k - 1] > readings[k]; --k) {
        const int32_t t = readings[k];
        readings[k] = readings[k - 1];
        readings[k - 1] = t;
      }
    const int32_t height = count > 0 ? readings[count / 2] : (known.Rise < 0 ? -known.Rise : known.Rise);
    known.Height = known.Rise < 0 ? -height : height;
  }
}

}  // namespace

int32_t PositionOf(const Instrument& ins, const RangeLook& look, int32_t point) {
  return look.Start + static_cast<int32_t>(point * look.Spacing) - ins.PulseShift;
}

uint32_t Normalised(const RangeLook& look, const Reflection& r) {
  const int32_t rise = r.Rise < 0 ? -r.Rise : r.Rise;
  return static_cast<uint32_t>(rise) << (7 - look.Gain);
}

bool FinerScreensContradict(const Instrument& ins, const LineLooks& line, const RangeLook& look, int32_t at,
                            int32_t height) {
  const int32_t magnitude = height < 0 ? -height : height;
  uint32_t showing = 0;
  for (uint32_t k = 0; k < line.Count; ++k) {
    const RangeLook& finer = line.Looks[k];
    if (finer.Spacing >= look.Spacing) continue;
    const int64_t point = (int64_t{at} + ins.PulseShift - finer.Start) / finer.Spacing;
    const int32_t clear = (finer.Noise + 3) << (7 - finer.Gain);
    if (point < finer.Clear || point > kLastEndColumn || magnitude < 2 * clear) continue;
    ++showing;
    const auto slack = static_cast<int32_t>(2 * look.Spacing);
    for (uint32_t i = 0; i < finer.Found.Count; ++i) {
      const Reflection& r = finer.Found.Items[i];
      const int32_t d = PositionOf(ins, finer, r.Front) - at;
      if ((r.Rise < 0) == (height < 0) && d >= -slack && d <= slack) return false;
    }
  }
  return showing >= 2;
}

void LookAtTheLine(Instrument& ins, const SearchSampler& sampler, LineLooks& line) {
  line.Count = 0;
  line.KnownCount = 0;
  LookAt(ins, sampler, line, 17, 0, 1, ins.PulseShift + 4096);
  // The narrowest pulse leaves its tail the least room; a reflection begins clear of it only a
  // part of a reflection's length after its end.
  line.Hidden = static_cast<int32_t>(ProbePulseEnd(ins) + PulseDuration(ins) / 4);
  for (uint8_t range = kShortestSearchRange; range <= kLongestSearchRange; ++range) {
    ins.Range = range;
    ApplyAutoPulseWidth(ins);
    const uint16_t width = ins.PulseWidth;
    LookAt(ins, sampler, line, range, width);
    LookAt(ins, sampler, line, range, static_cast<uint16_t>(width / 2));
    Confirm(ins, line);
  }
  MeasureHeights(ins, line);
}

}  // namespace varek
