// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/ReferenceLineModel.h"

#include <algorithm>
#include <cmath>

#include "core/Instrument.h"
#include "io/Text.h"
#include "line/LineNoise.h"

namespace varek::reference {
namespace {

// 2^x, and 0 for a negative x.
int64_t Pow2(int32_t x) { return x < 0 ? 0 : int64_t{1} << x; }

}  // namespace

// Sums the amplitudes of the events covering t, so overlapping events add up. Both ends count:
// start 100 with width 50 still contributes at 150 but not at 151. An event of width 0 takes
// EventWidth, the width set up for the sweep.
int32_t LineTarget(const Instrument& ins, int32_t t) {
  const InputLine& line = ins.Line.Inputs[ins.Input == 1 ? 1 : 0];
  int32_t sum = 0;
  for (uint32_t i = 0; i < line.Count; ++i) {
    const LineEvent& e = line.Events[i];
    const int64_t end = static_cast<int64_t>(e.Start) + (e.Width != 0 ? e.Width : ins.EventWidth);
    if (e.Start <= t && t <= end) sum = sum + e.Amplitude;
  }
  return sum;
}

int32_t LineStep(Instrument& ins, int32_t dt) {
  if (dt == 0) dt = 1;
  const double t = ins.LineTime;
  const double target = LineTarget(ins, static_cast<int32_t>(std::trunc(t)));
  double y = ins.LineLevel;
  // The level moves a fraction of the way to the target, and the divisor grows with line time, so
  // later events are smoothed more. At time 0 the divisor is 1 and the level jumps to the target;
  // with a divisor of 4, a step from 0 towards 100 reaches 25.
  y = y + (target - y) / (ins.Line.Smoothing * t / (dt * 1000.0) + 1);
  ins.LineLevel = static_cast<float>(y);
  ins.LineTime = t + dt;
  const auto out = static_cast<float>((static_cast<double>(ins.LineLevel) + ins.LineOffset) * ins.LineGain);
  int32_t output = out > 127 ? 127 : out < -128 ? -128 : static_cast<int32_t>(std::trunc(out));
  if (ins.Line.Noise != 0) {
    // Noise joins after the clipping, hence the second clamp. It is keyed by the sweep number and
    // the time before this step.
    output += NoiseAt(ins.Line, ins.LineSweeps, static_cast<int64_t>(std::trunc(t)));
    output = output > 127 ? 127 : output < -128 ? -128 : output;
  }
  return output;
}

void LineSetup(Instrument& ins, int32_t a, int32_t dt, int32_t g, int32_t width, int32_t offset) {
  ins.LineTime = 0;
  ins.LineLevel = 0;
  if (a < 0) a = 0;
  if (dt == 0) dt = 1;
  ins.LineGain = static_cast<float>(Pow2(g));
  ins.LineOffset = static_cast<float>(offset);
  ins.EventWidth = width;
  // Taking the remainder first makes the whole steps land exactly on a: for a = 100 and dt = 32,
  // one step of 4, then three of 32.
  const int32_t r = a % dt;
  if (r != 0) LineStep(ins, r);
  while (a > ins.LineTime) LineStep(ins, dt);
}

void SweepSetup(Instrument& ins) {
  // The line itself amplifies by at most 2^7; SamplePoint applies the gain above 7 digitally.
  const int32_t g = ins.Gain < 7 ? ins.Gain : 7;
  const int32_t width = ((ins.PulseCalibration + ins.PulseWidth) % 65536) * 256;
  ins.SamplePosition = static_cast<int32_t>(static_cast<int64_t>(ins.WindowStart) + ins.PulseFront - ins.PulseShift);
  const auto dt = static_cast<int32_t>(Pow2(ins.Range - ins.Zoom - 7));
  // Only the signed high byte of Offset acts on the line; the low byte is used in SamplePoint. An
  // Offset of -300 is 0xFED4, so -2 goes here.
  const int32_t offset = static_cast<int8_t>((static_cast<uint16_t>(ins.Offset) >> 8) & 0xFF);
  LineSetup(ins, ins.SamplePosition, dt, g, width, offset);
}

void StartSweep(Instrument& ins) {
  const uint8_t remembered = ins.CompensationOn;
  ins.CompensationOn = 0;
  SweepSetup(ins);
  // The base level is read with compensation off, and reading it advances the line, so SweepSetup
  // must run again below to rewind it.
  ins.BaseLevel = static_cast<uint8_t>(SamplePoint(ins, 8, 0) & 0xFF);
  // The line at rest: level 0 through the offset, the gain, the clipping and the digital gain.
  int64_t rest = static_cast<int64_t>(std::trunc(std::clamp<float>(ins.LineOffset * ins.LineGain, -128, 127))) + 128;
  if (ins.Gain > 7) {
    rest = (rest - 128 + (static_cast<uint16_t>(ins.Offset) & 0xFF) / 2) * Pow2(ins.Gain - 7);
    rest = std::clamp<int64_t>(rest, -128, 127) + 128;
  }
  ins.RestLevel = static_cast<uint8_t>(rest);
  ins.CompensationOn = remembered;
  SweepSetup(ins);
}

uint16_t SamplePoint(Instrument& ins, uint32_t n, uint32_t k) {
  if (n == 0) n = 1;  // the instrument counts an averaging count of 0 as 1
  const bool applies = ins.CompensationOn != 0 && ins.SamplePosition > ins.CompensationStart;
  float factor = 0;
  if (applies)
    factor = static_cast<float>(
        1 / std::exp((static_cast<double>(ins.SamplePosition) - ins.CompensationStart) * ins.CompensationCoefficient));
  // Each increment of k halves the step, so 128 x 2^k points cover the same window.
  const auto step = static_cast<int32_t>(Pow2(ins.Range - ins.Zoom - 7 - static_cast<int32_t>(k)));
  uint32_t sum = 0;
  for (uint32_t i = 0; i < n; ++i) sum += static_cast<uint8_t>(LineStep(ins, step) + 128);
  ins.SamplePosition += step;
  int64_t h = sum / n;
  if (ins.Gain > 7) {
    // At gain 9 with a low offset byte of 20, a mean of 140 becomes (12 + 10) x 4 = 88, stored as
    // 216.
    h = (h - 128 + (static_cast<uint16_t>(ins.Offset) & 0xFF) / 2) * Pow2(ins.Gain - 7);
    if (h < -128) h = -128;
    if (h > 127) h = 127;
    h = h + 128;
  }
  if (applies && h != ins.RestLevel) {  // the rest level stays: 0 x an infinite factor is NaN
    // Compensation scales the distance from the rest level: 148 over a rest of 128 with factor 0.5
    // gives 138.
    const auto r = static_cast<float>(static_cast<double>(h - ins.RestLevel) * factor + ins.RestLevel);
    // The limits are tested before the conversion because an infinite result cannot be converted
    // to an integer.
    if (r > 254.5f) h = 255;
    else if (r < 0.5f) h = 0;
    else h = static_cast<int64_t>(std::trunc(r));
  }
  return static_cast<uint16_t>(h);
}

void Acquire(Instrument& ins, uint32_t k) {
  const uint32_t n = 128u << k;
  uint32_t realizations = ins.AverageRealizations;
  if (realizations == 0) realizations = 1;  // as the instrument: a count of 0 counts as 1
  // Sums are kept as 16-bit little-endian pairs inside SampleBuffer; 257 realizations of 255 just
  // fit.
  auto accumulator = [&](uint32_t j) -> uint16_t {
    return static_cast<uint16_t>(ins.SampleBuffer[2 * j] | ins.SampleBuffer[2 * j + 1] << 8);
  };
  for (uint32_t j = 0; j < n; ++j) ins.SampleBuffer[2 * j] = ins.SampleBuffer[2 * j + 1] = 0;
  uint8_t tick = 0;
  for (uint32_t i = 0; i < realizations; ++i) {
    if (ins.ShowProgress) {
      SetCursor(ins, 94, 6);
      PutFormatted(ins, "%3d", static_cast<int>(i));
    }
    StartSweep(ins);
    for (uint32_t j = 0; j < n; ++j) {
      const auto sum = static_cast<uint16_t>(accumulator(j) + SamplePoint(ins, ins.AverageSamples, k));
      ins.SampleBuffer[2 * j] = static_cast<uint8_t>(sum & 0xFF);
      ins.SampleBuffer[2 * j + 1] = static_cast<uint8_t>(sum >> 8);
      const auto now = static_cast<uint8_t>(ins.panel.clock().Ticks100() & 0xFF);
      if (ins.ShowProgress && now != tick) {
        tick = now;
        SetCursor(ins, 76, 7);
        PutFormatted(ins, "%5.1f%%", (i * n + j) * 100.0 / (realizations * n));
      }
    }
    // Advancing the sweep number gives the next realization its own noise.
    ++ins.LineSweeps;
  }
  // Averaging in place works in ascending order, since byte j is written only after pair j is read
  // and later pairs lie beyond it.
  for (uint32_t j = 0; j < n; ++j) ins.SampleBuffer[j] = static_cast<uint8_t>(accumulator(j) / realizations);
  ins.ShowProgress = false;
  ins.panel.Sleep(50);
}

}  // namespace varek::reference
