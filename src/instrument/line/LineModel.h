// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated line and its sampler: the connected line's reflection events on the selected input,
// followed by a first-order response whose time constant grows with the distance travelled, then
// gain, offset and clipping as an 8-bit converter delivers them (128 is the zero level), and the
// line's noise on top.
#include <cstdint>

#include "line/LineData.h"

namespace varek {

struct Instrument;

// 2^x, and 0 for a negative exponent.
uint32_t PowerOfTwo(int32_t x);
// Range - Zoom - 7: one screen column is 2^ColumnShift position units.
int32_t ColumnShift(const Instrument& ins);
// Position units between the points of a sweep (or the samples of a record) of zoom step k:
// 2^(ColumnShift - k).
int32_t PointStep(const Instrument& ins, uint8_t k);

// One step of the first-order response at line time t: the level moves towards the target by
// dt / (dt + t * smoothing / 1000) in double precision and is kept in single precision.
inline float NextLevel(float level, int32_t target, double t, int32_t dt, double smoothing) {
  const double y = level;
  return static_cast<float>(y + (target - y) / (smoothing * t / (dt * 1000.0) + 1));
}

// The output for a level: offset, gain, single precision, clipped to -128..127, truncated.
inline int32_t LineOutput(float level, float offset, float gain) {
  const auto out = static_cast<float>((static_cast<double>(level) + offset) * gain);
  if (out > 127) return 127;
  if (out < -128) return -128;
  return static_cast<int32_t>(out);
}

// The sample byte of a level: its output plus the zero level 128.
inline uint8_t SampleByte(float level, float offset, float gain) {
  return static_cast<uint8_t>(LineOutput(level, offset, gain) + 128);
}

// Event e is active while e.Start <= t <= e.Start + its width; an event without a width of its own
// takes `width`, the probe pulse's.
// Sum of the amplitudes of the events of the input active at line time t.
int32_t EventTarget(const InputLine& line, int64_t t, int32_t width);
// The first line time after t at which an event starts or ends; kNoTargetChange when none is left.
inline constexpr int64_t kNoTargetChange = INT64_MAX;
int64_t NextTargetChange(const InputLine& line, int64_t t, int32_t width);
// The events the selected input sees.
const InputLine& SelectedInputLine(const Instrument& ins);
int32_t LineTarget(const Instrument& ins, int32_t t);
// Connects another cable: the next sweep samples it.
void ConnectLine(Instrument& ins, const LineData& line);
// Connects the line the panel was last given, if it gave one since.
void TakeConnectedLine(Instrument& ins);
// Advances the line by dt units (0 counts as 1); returns the output, -128..127.
int32_t LineStep(Instrument& ins, int32_t dt);
// Restarts the line at time 0 and brings it to line time a as if sampled every dt units.
void LineSetup(Instrument& ins, int32_t a, int32_t dt, uint8_t g, int32_t width, int8_t offset);
// LineSetup from the current parameters, at the window start.
void SweepSetup(Instrument& ins);
// The sample byte of the line at rest (no reflection active, no noise) at the gain and offset the
// line was last set up with: the converter's zero moved by the offset, after the digital gain.
uint8_t LineRestLevel(const Instrument& ins);
// Measures BaseLevel at the window start and RestLevel, then sets the line up for a sweep from there.
void StartSweep(Instrument& ins);
// One point of a sweep: the mean of n sub-samples after digital gain and compensation (about
// RestLevel), in the low byte. Points are 2^(ColumnShift - k) units apart.
uint16_t SamplePoint(Instrument& ins, uint8_t n, uint8_t k);
// The point that n sample bytes summing to `sum` make at SamplePosition, as SamplePoint finishes
// it (mean, digital gain, compensation); SamplePosition then moves on by one point of zoom step k.
uint16_t FinishSamplePoint(Instrument& ins, uint32_t sum, uint8_t n, uint8_t k);
// The levels of the next `count` steps of dt (0 counts as 1), as LineStep would reach them; the
// line itself stays where it is.
void PeekLevels(const Instrument& ins, int32_t dt, uint32_t count, float* levels);
// `points` SamplePoint(n, k) in a row, into values[0..points-1].
void SampleSweep(Instrument& ins, uint8_t n, uint8_t k, uint32_t points, uint16_t* values);

}  // namespace varek
