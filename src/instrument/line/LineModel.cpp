// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineModel.h"

#include <cmath>
#include <memory>

#include "core/Instrument.h"
#include "io/BitCast.h"
#include "line/LineNoise.h"
#include "line/LineReplay.h"
#include "line/LineWave.h"
#include "line/SweepSteps.h"

namespace varek {
namespace {

// The part of a point that the line does not decide, fixed at its start: whether compensation
// applies and its factor.
struct PointStart {
  bool compensate = false;
  float factor = 1.0f;
};

PointStart BeginPoint(const Instrument& ins) {
  PointStart p;
  p.compensate = ins.CompensationOn && ins.SamplePosition > ins.CompensationStart;
  if (p.compensate) {
    const double distance = static_cast<double>(ins.SamplePosition) - ins.CompensationStart;
    p.factor = static_cast<float>(1 / std::exp(distance * ins.CompensationCoefficient));
  }
  return p;
}

// The digital gain above gain 7 on a mean sample byte, with the fine offset.
int32_t DigitalGain(const Instrument& ins, int32_t h) {
  if (ins.Gain <= 7) return h;
  const int32_t fine = static_cast<uint8_t>(ins.Offset) / 2;
  // Beyond 2^16 every nonzero value clamps the same way, so the exponent is capped there.
  const int32_t shift = ins.Gain - 7 < 16 ? ins.Gain - 7 : 16;
  h = (h - 128 + fine) * (1 << shift);
  h = h < -128 ? -128 : h > 127 ? 127 : h;
  return h + 128;
}

// The point from the sum of its n sample bytes: the mean, the digital gain above gain 7 and the
// compensation; the next point lies one step further.
uint16_t FinishPoint(Instrument& ins, const PointStart& p, uint32_t sum, uint8_t n, int32_t step) {
  ins.SamplePosition += step;
  int32_t h = DigitalGain(ins, static_cast<int32_t>(sum / n));
  // The compensation scales a point's distance from the line at rest, so the trace between
  // reflections stays where it is. A point at rest stays there: with a factor overflowed to
  // infinity, 0 x inf would be NaN, which has no integer value.
  if (p.compensate && h != ins.RestLevel) {
    const auto r = static_cast<float>((h - ins.RestLevel) * static_cast<double>(p.factor) + ins.RestLevel);
    h = r > 254.5f ? 255 : r < 0.5f ? 0 : static_cast<int32_t>(r);
  }
  return static_cast<uint16_t>(h);
}

}  // namespace

int32_t PointStep(const Instrument& ins, uint8_t k) { return static_cast<int32_t>(PowerOfTwo(ColumnShift(ins) - k)); }

uint32_t PowerOfTwo(int32_t x) { return x < 0 ? 0u : 1u << x; }

int32_t ColumnShift(const Instrument& ins) { return ins.Range - ins.Zoom - 7; }

int32_t EventTarget(const InputLine& line, int64_t t, int32_t width) {
  int32_t sum = 0;
  for (uint32_t i = 0; i < line.Count; ++i) {
    const LineEvent& event = line.Events[i];
    const int32_t w = event.Width ? event.Width : width;
    if (t >= event.Start && t <= static_cast<int64_t>(event.Start) + w) sum += event.Amplitude;
  }
  return sum;
}

int64_t NextTargetChange(const InputLine& line, int64_t t, int32_t width) {
  int64_t next = kNoTargetChange;
  for (uint32_t i = 0; i < line.Count; ++i) {
    const LineEvent& event = line.Events[i];
    const int32_t w = event.Width ? event.Width : width;
    const int64_t edges[2] = {event.Start, static_cast<int64_t>(event.Start) + w + 1};
    for (const int64_t edge : edges)
      if (edge > t && edge < next) next = edge;
  }
  return next;
}

const InputLine& SelectedInputLine(const Instrument& ins) { return ins.Line.Inputs[ins.Input != 0]; }

int32_t LineTarget(const Instrument& ins, int32_t t) { return EventTarget(SelectedInputLine(ins), t, ins.EventWidth); }

void ConnectLine(Instrument& ins, const LineData& line) {
  ins.Line = line;
  if (line.SetsVop) ins.Vop = line.SetsVop;
  for (LineReplayCache& cache : ins.LineReplay) ForgetReplays(cache);
  for (LineWaveCache& cache : ins.LineWaves) ForgetWaves(cache);
  ins.ActiveWave = nullptr;
}

void TakeConnectedLine(Instrument& ins) {
  if (const std::shared_ptr<const LineData> line = ins.panel.TakeConnectedLine()) ConnectLine(ins, *line);
}

int32_t LineStep(Instrument& ins, int32_t dt) {
  if (dt == 0) dt = 1;
  const double t = ins.LineTime;
  if (ins.ActiveWave) {
    ins.LineLevel = WaveMean(*ins.ActiveWave, t, dt);
    ins.LineTime = t + dt;
    return AddNoise(ins.Line, ins.LineSweeps, LineOutput(ins.LineLevel, ins.LineOffset, ins.LineGain),
                    static_cast<int64_t>(t));
  }
  ins.LineLevel = NextLevel(ins.LineLevel, LineTarget(ins, static_cast<int32_t>(t)), t, dt, ins.Line.Smoothing);
  ins.LineTime = t + dt;
  return AddNoise(ins.Line, ins.LineSweeps, LineOutput(ins.LineLevel, ins.LineOffset, ins.LineGain), static_cast<int64_t>(t));
}

void LineSetup(Instrument& ins, int32_t a, int32_t dt, uint8_t g, int32_t width, int8_t offset) {
  if (a < 0) a = 0;
  if (dt == 0) dt = 1;
  ins.LineGain = static_cast<float>(PowerOfTwo(g));
  ins.LineOffset = offset;
  ins.EventWidth = width;
  ins.LineTime = a;
  const InputLine& input = SelectedInputLine(ins);
  if (input.Sections.Count > 0) {
    // A line by kind has no state to replay: its waveform is read where the sweep starts.
    ins.ActiveWave = &WaveFor(ins.LineWaves[ins.Input != 0], input, ins.Line.Smoothing, width);
    ins.LineLevel = 0.0f;
    return;
  }
  ins.ActiveWave = nullptr;
  ins.LineLevel = ReplayLine(ins.LineReplay[ins.Input != 0], SelectedInputLine(ins), ins.Line.Smoothing, a, dt, width);
}

void SweepSetup(Instrument& ins) {
  const uint8_t g = ins.Gain < 7 ? ins.Gain : 7;
  const auto width = static_cast<int32_t>(static_cast<uint16_t>(ins.PulseCalibration + ins.PulseWidth)) * 256;
  // Wrapping addition: a start beyond the 32-bit range wraps as the instrument's integers do.
  ins.SamplePosition = static_cast<int32_t>(static_cast<uint32_t>(ins.WindowStart) + ins.PulseFront - ins.PulseShift);
  const auto dt = static_cast<int32_t>(PowerOfTwo(ColumnShift(ins)));
  const auto coarseOffset = static_cast<int8_t>(static_cast<uint16_t>(ins.Offset) >> 8);
  LineSetup(ins, ins.SamplePosition, dt, g, width, coarseOffset);
}

uint8_t LineRestLevel(const Instrument& ins) {
  return static_cast<uint8_t>(DigitalGain(ins, SampleByte(0.0f, ins.LineOffset, ins.LineGain)));
}

void StartSweep(Instrument& ins) {
  const uint8_t compensation = ins.CompensationOn;
  ins.CompensationOn = 0;
  SweepSetup(ins);
  ins.BaseLevel = static_cast<uint8_t>(SamplePoint(ins, 8, 0));
  ins.RestLevel = LineRestLevel(ins);
  ins.CompensationOn = compensation;
  SweepSetup(ins);
}

uint16_t FinishSamplePoint(Instrument& ins, uint32_t sum, uint8_t n, uint8_t k) {
  return FinishPoint(ins, BeginPoint(ins), sum, n, PointStep(ins, k));
}

void PeekLevels(const Instrument& ins, int32_t dt, uint32_t count, float* levels) {
  if (dt == 0) dt = 1;
  double t = ins.LineTime;
  if (ins.ActiveWave) {
    for (uint32_t i = 0; i < count; ++i, t += dt) levels[i] = WaveMean(*ins.ActiveWave, t, dt);
    return;
  }
  float y = ins.LineLevel;
  const InputLine& line = SelectedInputLine(ins);
  for (uint32_t i = 0; i < count;) {
    // The steps up to the next change of the target share it.
    const auto now = static_cast<int64_t>(t);
    const int32_t target = EventTarget(line, now, ins.EventWidth);
    const int64_t change = NextTargetChange(line, now, ins.EventWidth);
    uint32_t end = count;
    if (change != kNoTargetChange && static_cast<uint64_t>((change - now + dt - 1) / dt) < end - i)
      end = i + static_cast<uint32_t>((change - now + dt - 1) / dt);
    for (; i < end; ++i, t += dt) {
      const float next = NextLevel(y, target, t, dt, ins.Line.Smoothing);
      if (BitCast<uint32_t>(next) == BitCast<uint32_t>(y)) {
        // Settled: every later step of the stretch keeps this level (see LineReplay.cpp).
        for (; i < end; ++i, t += dt) levels[i] = y;
        break;
      }
      levels[i] = y = next;
    }
  }
}

uint16_t SamplePoint(Instrument& ins, uint8_t n, uint8_t k) {
  // An averaging count of 0 would divide by zero; it counts as 1, as a loaded set's 0 does.
  if (n == 0) n = 1;
  uint16_t sum = 0;
  SumSweepSteps(ins, PointStep(ins, k), n, 1, &sum);
  // The line does not touch what the point's start reads, so it may be taken after the steps.
  return FinishSamplePoint(ins, sum, n, k);
}

void SampleSweep(Instrument& ins, uint8_t n, uint8_t k, uint32_t points, uint16_t* values) {
  if (n == 0) n = 1;
  const int32_t step = PointStep(ins, k);
  // The line does not depend on the points' own processing, so it runs first, for all of them.
  SumSweepSteps(ins, step, n, points, values);
  for (uint32_t j = 0; j < points; ++j) values[j] = FinishPoint(ins, BeginPoint(ins), values[j], n, step);
}

}  // namespace varek
