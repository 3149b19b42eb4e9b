// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/Acquisition.h"

#include "core/Instrument.h"
#include "io/Text.h"
#include "line/LineModel.h"
#include "line/LineNoise.h"

namespace varek {
namespace {

uint8_t TickByte(Instrument& ins) { return static_cast<uint8_t>(ins.panel.clock().Ticks100()); }

// The distance of a sample from BaseLevel: the difference modulo 256 read as a signed byte.
int32_t Deviation(const Instrument& ins, uint8_t sample) {
  return static_cast<int8_t>(static_cast<uint8_t>(sample - ins.BaseLevel));
}

int32_t Magnitude(int32_t value) { return value < 0 ? -value : value; }

// The window's levels, one step of dt apart from line time `time`, as the gain search steps them.
struct WindowLevels {
  const float* levels;
  double time;
  int32_t dt;
};

// The sample byte of step j of the window at the current line gain, with the line's noise.
uint8_t StepByte(const Instrument& ins, const WindowLevels& w, uint32_t j) {
  const int32_t output = LineOutput(w.levels[j], ins.LineOffset, ins.LineGain);
  const auto at = static_cast<int64_t>(w.time + static_cast<double>(w.dt) * j);
  return static_cast<uint8_t>(AddNoise(ins.Line, ins.LineSweeps, output, at) + 128);
}

// One pass of the gain search at `gain` over the levels of the window: the sweep set-up with its
// base level (taken without compensation), then n points of one sub-sample each into SampleBuffer,
// exactly as StartSweep and SamplePoint(1, 0) take them from the line.
void GainPass(Instrument& ins, const WindowLevels& w, uint8_t n, int32_t start, uint8_t gain) {
  ins.LineGain = static_cast<float>(PowerOfTwo(gain < 7 ? gain : 7));
  ins.RestLevel = LineRestLevel(ins);
  uint32_t sum = 0;
  for (uint32_t i = 0; i < 8; ++i) sum += StepByte(ins, w, i);
  ins.SamplePosition = start;
  if (!ins.CompensationOn && gain <= 7) {
    // Without compensation or digital gain a point of one sub-sample is its sample byte.
    ins.BaseLevel = static_cast<uint8_t>(sum / 8);
    for (uint8_t j = 0; j < n; ++j) ins.SampleBuffer[j] = StepByte(ins, w, j);
    ins.SamplePosition = start + static_cast<int32_t>(n * PowerOfTwo(ColumnShift(ins)));
    return;
  }
  const uint8_t compensation = ins.CompensationOn;
  ins.CompensationOn = 0;
  ins.BaseLevel = static_cast<uint8_t>(FinishSamplePoint(ins, sum, 8, 0));
  ins.CompensationOn = compensation;
  ins.SamplePosition = start;
  for (uint8_t j = 0; j < n; ++j)
    ins.SampleBuffer[j] = static_cast<uint8_t>(FinishSamplePoint(ins, StepByte(ins, w, j), 1, 0));
}

// The largest and smallest sample of a pass at `gain`. Without compensation or noise a sample is its
// level's byte, which never falls as the level rises, so the extremes are the bytes of the extreme
// levels.
void PassExtremes(Instrument& ins, const WindowLevels& w, uint8_t n, int32_t start, uint8_t gain, float lowest,
                  float highest, uint8_t& largest, uint8_t& smallest) {
  if (ins.CompensationOn || ins.Line.Noise) {
    GainPass(ins, w, n, start, gain);
    largest = 0, smallest = 255;
    for (uint8_t j = 0; j < n; ++j) {
      if (ins.SampleBuffer[j] > largest) largest = ins.SampleBuffer[j];
      if (ins.SampleBuffer[j] < smallest) smallest = ins.SampleBuffer[j];
    }
    return;
  }
  const auto lineGain = static_cast<float>(PowerOfTwo(gain));
  largest = n ? SampleByte(highest, ins.LineOffset, lineGain) : 0;
  smallest = n ? SampleByte(lowest, ins.LineOffset, lineGain) : 255;
}

}  // namespace

void Acquire(Instrument& ins, uint8_t k) {
  const uint32_t points = 128u << k;
  // A count of 0 would divide by zero; it counts as 1, as a loaded set's 0 does.
  const uint32_t sweeps = ins.AverageRealizations ? ins.AverageRealizations : 1u;
  TakeConnectedLine(ins);
  // Without noise the line is deterministic and nothing a sweep reads changes during the
  // acquisition, so every sweep yields the samples of the first: it is taken once and added
  // `sweeps` times. With noise every sweep is taken and added up.
  const bool noisy = ins.Line.Noise != 0;
  uint16_t sweep[128u << 6];
  uint16_t total[128u << 6];
  uint8_t tick = 0;
  for (uint32_t i = 0; i < sweeps; ++i) {
    if (ins.ShowProgress) {
      SetCursor(ins, 94, 6);
      PutFormatted(ins, "%3d", static_cast<int>(i));
    }
    if (i == 0 || noisy) {
      StartSweep(ins);
      SampleSweep(ins, ins.AverageSamples, k, points, sweep);
      if (noisy)
        for (uint32_t j = 0; j < points; ++j) total[j] = static_cast<uint16_t>((i ? total[j] : 0) + sweep[j]);
    }
    ++ins.LineSweeps;
    if (!ins.ShowProgress) continue;
    for (uint32_t j = 0; j < points; ++j) {
      if (TickByte(ins) != tick) {
        tick = TickByte(ins);
        SetCursor(ins, 76, 7);
        PutFormatted(ins, "%5.1f%%", (i * points + j) * 100.0 / (sweeps * points));
      }
    }
  }
  // The 16-bit accumulators as the sweeps leave them, little-endian at the start of SampleBuffer;
  // each is then divided into its sample byte, which never overtakes an accumulator still unread.
  uint8_t* buffer = ins.SampleBuffer;
  for (uint32_t j = 0; j < points; ++j) {
    const auto sum = static_cast<uint16_t>(noisy ? total[j] : sweep[j] * sweeps);
    buffer[2 * j] = static_cast<uint8_t>(sum);
    buffer[2 * j + 1] = static_cast<uint8_t>(sum >> 8);
  }
  for (uint32_t j = 0; j < points; ++j) {
    const uint32_t sum = buffer[2 * j] | buffer[2 * j + 1] << 8;
    buffer[j] = static_cast<uint8_t>(sum / sweeps);
  }
  ins.ShowProgress = false;
  ins.panel.Sleep(50);
}

uint16_t FindLevelBefore(const Instrument& ins, uint16_t i, uint8_t threshold) {
  for (; i >= 1; --i)
    if (Magnitude(Deviation(ins, ins.SampleBuffer[i])) < threshold) return i;
  return 0;
}

void ChooseSearchGain(Instrument& ins, uint8_t n) {
  enum Direction { Down, Up };
  TakeConnectedLine(ins);
  ins.Gain = 3;
  uint8_t changes = 0;
  Direction last = Down;
  // Every pass sweeps the same stretch of line from the window start, and the line's levels do not
  // depend on the gain: they are stepped once, and each pass only turns them into sample bytes. The
  // settling point of 64 sub-samples that precedes each pass is undone by the pass's own set-up, so
  // it changes nothing and is not taken.
  SweepSetup(ins);
  const auto dt = static_cast<int32_t>(PowerOfTwo(ColumnShift(ins)));
  const uint32_t count = n > 8 ? n : 8;
  float levels[256];
  PeekLevels(ins, dt, count, levels);
  const int32_t start = ins.SamplePosition;
  const double startTime = ins.LineTime;
  const WindowLevels window{levels, startTime, dt ? dt : 1};
  float lowest = levels[0], highest = levels[0];
  for (uint8_t j = 1; j < n; ++j) {
    if (levels[j] < lowest) lowest = levels[j];
    if (levels[j] > highest) highest = levels[j];
  }
  uint8_t passGain = ins.Gain;
  for (;;) {
    passGain = ins.Gain;
    uint8_t largest = 0, smallest = 255;
    PassExtremes(ins, window, n, start, passGain, lowest, highest, largest, smallest);
    Direction direction;
    if (largest > 228 || smallest < 28) {
      if (ins.Gain == 0) break;
      --ins.Gain;
      direction = Down;
    } else {
      if (largest >= 178 || smallest <= 78 || ins.Gain == 7) break;
      ++ins.Gain;
      direction = Up;
    }
    if (direction != last) {
      last = direction;
      if (++changes > 10) break;
    }
  }
  // The samples and the line as the last pass left them.
  GainPass(ins, window, n, start, passGain);
  ins.LineLevel = n ? levels[n - 1] : ins.LineLevel;
  ins.LineTime = startTime + static_cast<double>(dt ? dt : 1) * n;
}

uint16_t AutoGainSearch(Instrument& ins, uint8_t n, uint16_t previous) {
  ChooseSearchGain(ins, n);
  uint16_t strongest = 0;
  int32_t best = 0;
  for (uint8_t j = 0; j < n; ++j) {
    const int32_t magnitude = Magnitude(Deviation(ins, ins.SampleBuffer[j]));
    if (magnitude > best) best = magnitude, strongest = j;
  }
  const auto amplitude = static_cast<uint16_t>(best << (7 - ins.Gain));
  if (best == 0 || strongest == 0 || amplitude < previous) return previous;
  const uint16_t front = FindLevelBefore(ins, strongest, static_cast<uint8_t>(best / 2));
  ins.ZeroCursor = ins.Gain;
  ins.MeasuringCursor = static_cast<int32_t>(front * PowerOfTwo(ColumnShift(ins))) + ins.WindowStart;
  return amplitude;
}

}  // namespace varek
