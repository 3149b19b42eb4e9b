// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument's line replay and acquisition against the plain step-by-step model: every sample
// byte (and the accumulator bytes behind them), BaseLevel and the model state must be identical.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <string>

#include "measurement/Acquisition.h"
#include "line/LineModel.h"
#include "measurement/ReferenceLineModel.h"
#include "support/BareInstrument.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

struct Settings {
  uint8_t range = 17, zoom = 0, gain = 0;
  int16_t offset = 0;
  uint16_t pulseWidth = 32;
  uint8_t pulseCalibration = 184;
  uint16_t pulseFront = 48079, pulseShift = 0;
  int32_t windowStart = 0;
  uint8_t samples = 1, realizations = 1, k = 0;
  uint8_t compensation = 0;
  int32_t compensationStart = 0;
  float compensationCoefficient = 0;
};

std::string Describe(const Settings& s) {
  return "Range " + std::to_string(s.range) + " Zoom " + std::to_string(s.zoom) + " Gain " + std::to_string(s.gain) +
         " Offset " + std::to_string(s.offset) + " PulseWidth " + std::to_string(s.pulseWidth) + " Calibration " +
         std::to_string(s.pulseCalibration) + " Front " + std::to_string(s.pulseFront) + " Shift " +
         std::to_string(s.pulseShift) + " WindowStart " + std::to_string(s.windowStart) + " Samples " +
         std::to_string(s.samples) + " Realizations " + std::to_string(s.realizations) + " k " + std::to_string(s.k) +
         " Compensation " + std::to_string(s.compensation) + " from " + std::to_string(s.compensationStart) + " by " +
         std::to_string(s.compensationCoefficient);
}

void Apply(Instrument& ins, const Settings& s) {
  ins.Range = s.range;
  ins.Zoom = s.zoom;
  ins.Gain = s.gain;
  ins.Offset = s.offset;
  ins.PulseWidth = s.pulseWidth;
  ins.PulseCalibration = s.pulseCalibration;
  ins.PulseFront = s.pulseFront;
  ins.PulseShift = s.pulseShift;
  ins.WindowStart = s.windowStart;
  ins.AverageSamples = s.samples;
  ins.AverageRealizations = s.realizations;
  ins.CompensationOn = s.compensation;
  ins.CompensationStart = s.compensationStart;
  ins.CompensationCoefficient = s.compensationCoefficient;
}

// The same acquisition on the instrument under test (which keeps what it learnt from earlier
// acquisitions) and on a fresh instrument through the plain model, on the factory line or `line`.
void ExpectSameAcquisition(Instrument& fast, const Settings& s, const LineData* line = nullptr, uint8_t input = 0) {
  SCOPED_TRACE(Describe(s));
  test::BareInstrument plain;
  if (line) ConnectLine(plain.ins, *line);
  plain.ins.Input = fast.Input = input;
  plain.ins.LineSweeps = fast.LineSweeps;
  Apply(fast, s);
  Apply(plain.ins, s);
  Acquire(fast, s.k);
  reference::Acquire(plain.ins, s.k);
  const size_t bytes = size_t{256} << s.k;  // samples and the accumulator bytes behind them
  ASSERT_EQ(0, std::memcmp(fast.SampleBuffer, plain.ins.SampleBuffer, bytes));
  ASSERT_EQ(fast.BaseLevel, plain.ins.BaseLevel);
  ASSERT_EQ(fast.LineTime, plain.ins.LineTime);
  ASSERT_EQ(std::bit_cast<uint32_t>(fast.LineLevel), std::bit_cast<uint32_t>(plain.ins.LineLevel));
  ASSERT_EQ(fast.LineGain, plain.ins.LineGain);
  ASSERT_EQ(fast.LineOffset, plain.ins.LineOffset);
  ASSERT_EQ(fast.EventWidth, plain.ins.EventWidth);
  ASSERT_EQ(fast.SamplePosition, plain.ins.SamplePosition);
  ASSERT_EQ(fast.CompensationOn, plain.ins.CompensationOn);
  ASSERT_EQ(fast.LineSweeps, plain.ins.LineSweeps);
}

TEST(FastModelEquality, TableOfCases) {
  Settings defaults;
  Settings worst = defaults;  // the last window of the longest range at the largest zoom
  worst.range = 24, worst.zoom = 17, worst.windowStart = (1 << 24) - 128, worst.pulseWidth = 3840;
  Settings worstAveraged = worst;
  worstAveraged.realizations = 3;
  Settings memory = defaults;  // a stored trace: 64 times finer sampling, 4 sub-samples
  memory.range = 20, memory.zoom = 2, memory.k = 6, memory.samples = 4, memory.windowStart = 65536;
  Settings largestRecord = worstAveraged;  // the deepest zoom at Range 24 that saves zoom step 6
  largestRecord.zoom = 11, largestRecord.k = 6, largestRecord.windowStart = (1 << 24) - (1 << 13);
  Settings negative = defaults;
  negative.windowStart = -4096, negative.pulseFront = 1000;
  Settings gain7 = defaults;
  gain7.gain = 7, gain7.offset = 0x0100;
  Settings digital = defaults;
  digital.gain = 10, digital.offset = 0x00FF;
  Settings digitalLow = defaults;
  digitalLow.gain = 9, digitalLow.offset = static_cast<int16_t>(0x80F3);
  Settings compensated = defaults;
  compensated.compensation = 1, compensated.compensationStart = 60000, compensated.compensationCoefficient = -2e-5f;
  Settings attenuated = compensated;
  attenuated.compensationCoefficient = 3e-5f, attenuated.gain = 2;
  Settings wideEvents = defaults;  // events overlapping each other
  wideEvents.pulseWidth = 3840, wideEvents.pulseCalibration = 255, wideEvents.range = 21, wideEvents.zoom = 3;
  wideEvents.windowStart = 1 << 20;
  Settings zeroWidth = defaults;  // the narrowest events
  zeroWidth.pulseWidth = 0, zeroWidth.pulseCalibration = 0, zeroWidth.range = 13, zeroWidth.zoom = 6;
  zeroWidth.windowStart = 51900, zeroWidth.pulseFront = 48079;
  Settings fineStart = defaults;  // a start that is not a multiple of the column width
  fineStart.range = 19, fineStart.zoom = 4, fineStart.windowStart = 100003, fineStart.pulseShift = 17;
  Settings manySamples = defaults;
  manySamples.samples = 255, manySamples.realizations = 2, manySamples.windowStart = 40000;
  Settings outOfRange = defaults;  // averaging counts of 0, as a damaged stored set may hold
  outOfRange.samples = 0, outOfRange.realizations = 0;

  test::BareInstrument bench;
  for (const Settings& s : {defaults, worst, worstAveraged, memory, largestRecord, negative, gain7, digital, digitalLow, compensated,
                            attenuated, wideEvents, zeroWidth, fineStart, manySamples, outOfRange, defaults, worst})
    ExpectSameAcquisition(bench.ins, s);
}

// A line's reflection events alone: the replay of a line by kind's events, which the model computes
// from its pieces instead (KindLineScreenTest, NgspiceReferenceTest).
LineData EventsOnly(LineData line) {
  for (InputLine& input : line.Inputs) input.Sections.Count = 0;
  return line;
}

// Training lines: events of their own widths, loss, noise that differs from sweep to sweep, two
// inputs that see different pairs, and the events of faults by kind.
TEST(FastModelEquality, TrainingLinesOnBothInputs) {
  Settings defaults;
  Settings worstAveraged = defaults;
  worstAveraged.range = 24, worstAveraged.zoom = 17, worstAveraged.windowStart = (1 << 24) - 128;
  worstAveraged.pulseWidth = 3840, worstAveraged.realizations = 2;
  Settings middle = defaults;
  middle.range = 21, middle.zoom = 2, middle.gain = 3, middle.samples = 3, middle.realizations = 2;
  middle.windowStart = 300000;
  Settings compensated = middle;
  compensated.compensation = 1, compensated.compensationStart = 60000, compensated.compensationCoefficient = -2e-6f;
  Settings memory = defaults;
  memory.range = 20, memory.zoom = 2, memory.k = 6, memory.samples = 4, memory.realizations = 2;
  const LineData lines[] = {test::BusyLine(), test::ShippedLine("noisy.toml").Line,
                            test::ShippedLine("two-pairs.toml").Line, test::ShippedLine("lossy-6km.toml").Line,
                            EventsOnly(test::EveryKindLine()),
                            EventsOnly(test::ShippedLine("long-lossy-noisy.toml").Line)};
  for (const LineData& line : lines) {
    SCOPED_TRACE(line.Name);
    test::BareInstrument bench;
    ConnectLine(bench.ins, line);
    for (const uint8_t input : {uint8_t{0}, uint8_t{1}, uint8_t{0}})
      for (const Settings& s : {defaults, middle, compensated, memory, middle})
        ExpectSameAcquisition(bench.ins, s, &line, input);
  }
  // The plain model steps the far window unit by unit from time 0: once, on the busiest line.
  test::BareInstrument bench;
  ConnectLine(bench.ins, lines[0]);
  ExpectSameAcquisition(bench.ins, worstAveraged, &lines[0], 1);
}

// More grids than the line model keeps, visited in turn and again (the oldest is given up first),
// then another line on the same grids: nothing remembered from one line may serve another.
TEST(FastModelEquality, GridsAcrossZoomsAndLines) {
  Settings s;
  s.range = 21, s.pulseWidth = 480, s.windowStart = (1 << 21) - (1 << 14);
  test::BareInstrument bench;
  for (const int zoom : {14, 13, 12, 11, 10, 14, 12, 13, 14}) {
    s.zoom = static_cast<uint8_t>(zoom);
    ExpectSameAcquisition(bench.ins, s);
  }
  const LineData other = test::SingleEndLine(900, -60);
  ConnectLine(bench.ins, other);
  for (const int zoom : {14, 10}) {
    s.zoom = static_cast<uint8_t>(zoom);
    ExpectSameAcquisition(bench.ins, s, &other);
  }
}

// Random parameter sets. Each set is either fresh or a small change of the one before (a scroll, a
// zoom step, another gain or averaging, the same window again), so the instrument meets its
// remembered replays in every way the screens reuse them.
TEST(FastModelEquality, RandomParameterSets) {
  std::mt19937 random(20261215);
  auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
  test::BareInstrument bench;
  Settings s;
  constexpr int kSets = 3000;
  for (int n = 0; n < kSets; ++n) {
    const int64_t change = uniform(0, 9);
    if (n == 0 || change < 4) {
      s.range = static_cast<uint8_t>(uniform(13, 24));
      s.zoom = static_cast<uint8_t>(uniform(0, s.range - 7));
      s.gain = static_cast<uint8_t>(uniform(0, 10));
      s.offset = static_cast<int16_t>(uniform(-32768, 32767));
      s.pulseWidth = static_cast<uint16_t>(uniform(0, 3840));
      s.pulseCalibration = static_cast<uint8_t>(uniform(0, 255));
      s.pulseFront = static_cast<uint16_t>(uniform(0, 65535));
      s.pulseShift = static_cast<uint16_t>(uniform(0, s.pulseFront));
      s.k = static_cast<uint8_t>(uniform(0, 6 < s.range - s.zoom - 7 ? 6 : s.range - s.zoom - 7));
      s.samples = static_cast<uint8_t>(uniform(0, 3) == 0 ? uniform(1, 255) / (1 << s.k) + 1 : uniform(1, 4));
      s.realizations = static_cast<uint8_t>(uniform(0, 4) == 0 ? uniform(1, 255) : uniform(1, 3));
      s.compensation = static_cast<uint8_t>(uniform(0, 1));
      s.compensationStart = static_cast<int32_t>(uniform(-100000, 400000));
      s.compensationCoefficient = static_cast<float>(uniform(-40000, 40000)) * 1e-9f;
      // Any window, negative starts included, as long as the plain replay stays short enough to run
      // thousands of times: up to 2^18 steps of one column width.
      const int32_t column = 1 << (s.range - s.zoom - 7);
      const int64_t reach = std::min<int64_t>(int64_t{1} << s.range, int64_t{column} << 17);
      s.windowStart = static_cast<int32_t>(uniform(-(int64_t{column} << 7), reach));
      // Many sweeps only where a sweep is cheap for the plain model.
      const int64_t sweepSteps = 2 * (s.windowStart + s.pulseFront) / column + (int64_t{128} * s.samples << s.k);
      if (sweepSteps * s.realizations > 1000000) s.realizations = static_cast<uint8_t>(uniform(1, 3));
    } else if (change < 6) {
      s.windowStart += static_cast<int32_t>(uniform(-1, 1) * (128 << (s.range - s.zoom - 7)));  // scroll a screen
    } else if (change < 7) {
      s.gain = static_cast<uint8_t>(uniform(0, 10));
      s.offset = static_cast<int16_t>(uniform(-32768, 32767));
    } else if (change < 8) {
      s.realizations = static_cast<uint8_t>(uniform(1, 4));
      s.compensation ^= 1;
    } else if (change < 9) {
      if (s.zoom + s.k < s.range - 7) ++s.zoom;  // zoom in on the window start
    }  // else: the same window again
    ExpectSameAcquisition(bench.ins, s);
    if (HasFatalFailure()) return;
  }
}

// The replay alone, for grids and widths the acquisition never produces (width 0 and negative,
// steps that are not powers of two), each replayed after others so it starts from remembered points.
TEST(FastModelEquality, LineSetupOnAnyGrid) {
  std::mt19937 random(7);
  auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
  test::BareInstrument fast, plain;
  for (int n = 0; n < 1000; ++n) {
    const auto dt = static_cast<int32_t>(uniform(0, 3) == 0 ? uniform(0, 5) : uniform(1, 3000));
    const auto width = static_cast<int32_t>(uniform(0, 9) == 0 ? uniform(-20000, 0) : uniform(0, 400000));
    const auto a = static_cast<int32_t>(uniform(-1000, std::max<int64_t>(dt, 1) * 100000));
    SCOPED_TRACE("a " + std::to_string(a) + " dt " + std::to_string(dt) + " width " + std::to_string(width));
    for (int repeat = 0; repeat < 2; ++repeat) {
      const int32_t at = repeat == 0 ? a : a - static_cast<int32_t>(uniform(0, 40000));
      LineSetup(fast.ins, at, dt, 3, width, -2);
      reference::LineSetup(plain.ins, at, dt, 3, width, -2);
      ASSERT_EQ(fast.ins.LineTime, plain.ins.LineTime);
      ASSERT_EQ(std::bit_cast<uint32_t>(fast.ins.LineLevel), std::bit_cast<uint32_t>(plain.ins.LineLevel));
      for (int i = 0; i < 4; ++i) ASSERT_EQ(LineStep(fast.ins, dt), reference::LineStep(plain.ins, dt));
    }
  }
}

// Long replays through every event and the whole fading tail after the last one, down into the
// subnormal levels where the response finally settles, compared at many points along the way.
TEST(FastModelEquality, LongReplaysMatchAllTheWay) {
  struct Grid {
    int32_t dt, width, end;
  };
  for (const Grid g : {Grid{1, 1030144, 9000000}, {1, 55296, 2500000}, {1, 0, 600000}, {3, 16776960, 26000000},
                       {7, 300000, 9000000}}) {
    SCOPED_TRACE("dt " + std::to_string(g.dt) + " width " + std::to_string(g.width));
    test::BareInstrument fast, plain;
    reference::LineSetup(plain.ins, 0, g.dt, 0, g.width, 0);
    int32_t checked = 0;
    for (int32_t a = 0, j = 0; a < g.end; a += g.dt, ++j) {
      if (j % 16381 == 0 || (a > 1200000 && a < 1300000 && j % 997 == 0)) {
        LineSetup(fast.ins, a, g.dt, 0, g.width, 0);
        ASSERT_EQ(std::bit_cast<uint32_t>(fast.ins.LineLevel), std::bit_cast<uint32_t>(plain.ins.LineLevel)) << a;
        ++checked;
      }
      reference::LineStep(plain.ins, g.dt);
    }
    EXPECT_GT(checked, 30);
  }
}

}  // namespace
}  // namespace varek
