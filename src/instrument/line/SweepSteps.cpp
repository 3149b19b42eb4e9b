// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/SweepSteps.h"

#include "core/Instrument.h"
#include "io/BitCast.h"
#include "line/LineModel.h"
#include "line/LineNoise.h"
#include "line/LineWave.h"
#include "line/QuietDecay.h"

namespace varek {
namespace {

// Shorter runs of quiet steps are cheaper taken exactly than set up on the significand.
constexpr uint64_t kQuietRunMinimum = 4;

// Hands the step outputs to the points, n steps each.
class PointSums {
 public:
  PointSums(uint16_t* sums, uint32_t n) : sums_(sums), n_(n) {}
  void Add(uint8_t byte) {
    sums_[point_] = static_cast<uint16_t>(sums_[point_] + byte);
    if (++taken_ == n_) taken_ = 0, ++point_;
  }
  void AddRepeated(uint8_t byte, uint32_t count) {
    while (count > 0) {
      const uint32_t here = count < n_ - taken_ ? count : n_ - taken_;
      sums_[point_] = static_cast<uint16_t>(sums_[point_] + byte * here);
      taken_ += here;
      count -= here;
      if (taken_ == n_) taken_ = 0, ++point_;
    }
  }

 private:
  uint16_t* sums_;
  uint32_t n_;
  uint32_t point_ = 0;
  uint32_t taken_ = 0;  // steps of the current point so far
};

}  // namespace

// Within a stretch of constant target, once a step leaves the level unchanged the rest of the
// stretch repeats that step's level and output exactly (see LineReplay.cpp), so it is added up at
// once; with no event active the level decays through the quick steps of QuietDecay.h.
void SumSweepSteps(Instrument& ins, int32_t dt, uint32_t n, uint32_t points, uint16_t* sums) {
  if (dt == 0) dt = 1;
  for (uint32_t j = 0; j < points; ++j) sums[j] = 0;
  PointSums out(sums, n);
  const LineData& line = ins.Line;
  const InputLine& events = SelectedInputLine(ins);
  const double smoothing = line.Smoothing;
  const uint32_t sweep = ins.LineSweeps;
  // The byte of a step from line time `at` that reached `level`.
  auto byteOf = [&ins, &line, sweep](float level, double at) {
    const int32_t output = LineOutput(level, ins.LineOffset, ins.LineGain);
    return static_cast<uint8_t>(AddNoise(line, sweep, output, static_cast<int64_t>(at)) + 128);
  };
  double t = ins.LineTime;
  if (ins.ActiveWave) {
    // A line by kind: each step reads its waveform.
    for (uint64_t i = 0, count = uint64_t{n} * points; i < count; ++i, t += dt)
      out.Add(byteOf(WaveMean(*ins.ActiveWave, t, dt), t));
    ins.LineTime = t;
    return;
  }
  float y = ins.LineLevel;
  uint64_t count = static_cast<uint64_t>(n) * points;
  while (count > 0) {
    const auto now = static_cast<int64_t>(t);
    const int32_t target = EventTarget(events, now, ins.EventWidth);
    const int64_t change = NextTargetChange(events, now, ins.EventWidth);
    uint64_t stretch = count;
    if (change != kNoTargetChange && static_cast<uint64_t>((change - now + dt - 1) / dt) < stretch)
      stretch = static_cast<uint64_t>((change - now + dt - 1) / dt);
    count -= stretch;
    while (stretch > 0) {
      if (target == 0 && stretch >= kQuietRunMinimum) {
        double stepTime = t;
        const uint32_t taken = DecayQuietly(y, t, dt, smoothing, static_cast<uint32_t>(stretch), [&](double level) {
          out.Add(byteOf(static_cast<float>(level), stepTime));
          stepTime += dt;
        });
        t += static_cast<double>(dt) * taken;
        stretch -= taken;
        if (stretch == 0) break;
      }
      const float next = NextLevel(y, target, t, dt, smoothing);
      const bool settled = BitCast<uint32_t>(next) == BitCast<uint32_t>(y);
      y = next;
      const uint64_t repeats = settled ? stretch : 1;
      if (line.Noise == 0) {
        out.AddRepeated(byteOf(y, t), static_cast<uint32_t>(repeats));
      } else {
        // Noise differs from step to step, so even a settled stretch is taken step by step.
        for (uint64_t r = 0; r < repeats; ++r) out.Add(byteOf(y, t + static_cast<double>(dt) * static_cast<double>(r)));
      }
      t += static_cast<double>(dt) * static_cast<double>(repeats);
      stretch -= repeats;
    }
  }
  ins.LineTime = t;
  ins.LineLevel = y;
}

}  // namespace varek
