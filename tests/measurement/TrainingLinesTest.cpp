// SPDX-License-Identifier: GPL-3.0-or-later
// What a trainee finds on the training lines: the end by autosearch, the broken pair by subtracting
// the inputs, the noise settling under averaging, the loss made up by the compensation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "line/LineModel.h"
#include "measurement/Acquisition.h"
#include "measurement/Autosearch.h"
#include "measurement/MeasurementState.h"
#include "measurement/NumberFormats.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "measurement/TraceBuilder.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

class TrainingLine : public ::testing::Test {
 protected:
  void Connect(const LineData& line) {
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ConnectLine(ins, line);
  }
  // The autosearch as the mode menu runs it: the pulse front first, then the searches.
  bool FindEnd() {
    PulseFrontCalibration(ins);
    return !SearchLineEnd(ins);
  }
  // The column where the trace at the found range first shows an event starting at `start`: the
  // first whose line time reaches it.
  int32_t FrontColumn(int32_t start) const {
    const int32_t units = 1 << (ins.Range - 7);
    return (start - ins.PulseFront + ins.PulseShift + units - 1) / units;
  }
  // The cursor on one of the two columns before the front. A line by kind's sample holds what came
  // back over its step, so where a front begins late in a column's step the sample there holds too
  // little of it to tell from rest: the cursor may stand on that column, less than a column past the
  // front. A line of events reads the front whole at the first column past it.
  void ExpectCursorJustBefore(int32_t start, const std::string& what) {
    const int32_t cursor = ins.MeasuringCursor >> (ins.Range - 7);
    const int32_t front = FrontColumn(start);
    const bool byKind = SelectedInputLine(ins).Sections.Count > 0;
    EXPECT_GE(cursor, front - 2) << what << ": range " << int(ins.Range) << " front column " << front;
    EXPECT_LE(cursor, byKind ? front : front - 1) << what << ": range " << int(ins.Range) << " front column " << front;
    EXPECT_EQ(ins.MeasuringCursor & ((1 << (ins.Range - 7)) - 1), 0) << what;
  }

  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(TrainingLine, AutosearchPutsTheCursorJustBeforeAnyEnd) {
  for (const double metres : {22.0, 25.0, 30.0, 45.0, 80.0, 150.0, 232.0, 410.0, 700.0, 1000.0, 1240.0, 1700.0, 2600.0, 5000.0,
                              8000.0, 12000.0, 16000.0, 20000.0}) {
    for (const int32_t amplitude : {120, -120, 40}) {
      const std::string what = std::to_string(metres) + " m, amplitude " + std::to_string(amplitude);
      Connect(test::SingleEndLine(metres, amplitude));
      ASSERT_TRUE(FindEnd()) << what;
      ExpectCursorJustBefore(test::LineTimeAt(metres), what);
      // The range is the shortest that shows the end.
      EXPECT_LE(FrontColumn(test::LineTimeAt(metres)), 127) << what;
      EXPECT_GT(FrontColumn(test::LineTimeAt(metres)), 62) << what;
    }
  }
}

TEST_F(TrainingLine, AutosearchFindsTheEndOfEveryShippedLine) {
  struct Case {
    const char* file;
    double endMetres;
  };
  for (const Case c : {Case{"factory.toml", 232}, Case{"open-end-1240m.toml", 1240}, Case{"short-300m.toml", 300},
                       Case{"wet-splice.toml", 1500}, Case{"lossy-6km.toml", 6000}, Case{"noisy.toml", 800},
                       Case{"two-pairs.toml", 900}, Case{"load-coil.toml", 1830}, Case{"resistive-10ohm.toml", 350},
                       Case{"resistive-200ohm.toml", 1100}, Case{"resistive-5kohm.toml", 1000},
                       Case{"bad-joint.toml", 1300}, Case{"bridged-tap.toml", 800}, Case{"cable-change.toml", 940},
                       Case{"split-pair.toml", 700}, Case{"two-faults.toml", 1100},
                       Case{"long-lossy-noisy.toml", 8000}}) {
    Connect(test::ShippedLine(c.file).Line);
    ASSERT_TRUE(FindEnd()) << c.file;
    // Autosearch finds the farthest reflection standing clear of the noise: past a bridged tap's end and
    // a fault on a lossy line, the line's own end.
    // (The factory end lies at 232 m only roughly; the changed cable's end shows at 940 m of the first cable.)
    const int32_t end = c.endMetres == 232 ? 200000 : test::LineTimeAt(c.endMetres);
    ExpectCursorJustBefore(end, c.file);
  }
  // The unplugged input: only the probe pulse comes back.
  Connect(test::UnpluggedLine(0));
  EXPECT_FALSE(FindEnd());
}

// The probe echo and events at distances (VOP 500) on both inputs, with noise.
struct At {
  double metres;
  int32_t amplitude;
};
LineData LineOf(std::initializer_list<At> events, uint8_t noise = 0, uint32_t seed = 0) {
  LineData line = FactoryLine();
  for (InputLine& input : line.Inputs) {
    input.Count = 1;
    for (const At& e : events) input.Events[input.Count++] = {test::LineTimeAt(e.metres), e.amplitude};
  }
  line.Noise = noise;
  line.NoiseSeed = seed;
  return line;
}

// An end whose front falls in one of the last three columns of a range would leave the reflection
// off screen: the search shows it at the next range, the longest keeps it.
TEST_F(TrainingLine, AnEndInTheLastColumnsOfARangeIsShownAtTheNext) {
  for (uint8_t range = 14; range <= 24; ++range) {
    for (const int32_t column : {125, 126, 127}) {
      const int32_t units = 1 << (range - 7);
      const int32_t start = kDistanceZeroTime + column * units - units / 3;
      const int32_t amplitude = column == 126 ? -120 : 120;
      const std::string what = "range " + std::to_string(range) + " column " + std::to_string(column);
      LineData line = FactoryLine();
      for (InputLine& input : line.Inputs) input.Events[1] = {start, amplitude}, input.Count = 2;
      Connect(line);
      ASSERT_TRUE(FindEnd()) << what;
      EXPECT_EQ(ins.Range, range < 24 ? range + 1 : 24) << what;
      ExpectCursorJustBefore(start, what);
    }
  }
}

// The end is the farthest reflection that stands clearly above the noise and the line at rest,
// whatever stronger faults lie before it; close reflections count from the first one's front.
TEST_F(TrainingLine, TheEndIsTheFarthestReflectionNotTheStrongest) {
  struct Case {
    const char* what;
    LineData line;
    double endMetres;
  };
  const Case cases[] = {
      {"a strong fault before a weaker end", LineOf({{300, -80}, {700, 40}}), 700},
      {"two splices before a weaker end", LineOf({{400, -50}, {800, -50}, {1200, 30}}), 1200},
      {"a far end weaker than a near joint", LineOf({{500, -60}, {9000, 12}}), 9000},
      {"a short that ends the line", LineOf({{150, 20}, {450, -100}}), 450},
      {"two shorts close together", LineOf({{300, -60}, {303, -60}}), 300},
      {"two opens close together", LineOf({{700, 60}, {712, 100}}), 700},
  };
  for (const Case& c : cases) {
    Connect(c.line);
    ASSERT_TRUE(FindEnd()) << c.what;
    ExpectCursorJustBefore(test::LineTimeAt(c.endMetres), c.what);
  }
}

// Past the end the pulse comes back again, from going once more between a strong fault and the end:
// a reflection as far past the end as the two lie apart, and weaker than what sent it, is a multiple.
// Equal joints a drum length apart are no multiples of each other when the end beyond them is strong.
TEST_F(TrainingLine, AMultiplePastTheEndIsNoEnd) {
  struct Case {
    const char* what;
    LineData line;
    double endMetres;
  };
  const Case cases[] = {
      {"a strong shunt fault, the end and two of its multiples", LineOf({{300, -86}, {500, 10}, {700, -7}, {900, 5}}),
       500},
      {"a joint, a short end and its multiple", LineOf({{480, 16}, {1020, -90}, {1560, 11}}), 1020},
      {"joints a drum length apart before a strong end", LineOf({{300, 16}, {600, 16}, {900, 16}, {1200, 91}}), 1200},
  };
  for (const Case& c : cases) {
    Connect(c.line);
    ASSERT_TRUE(FindEnd()) << c.what;
    ExpectCursorJustBefore(test::LineTimeAt(c.endMetres), c.what);
  }
}

// Under the probe pulse and its tail the start of a reflection cannot be told from the end of the
// pulse: the search says it found no end rather than put the cursor in the wrong place.
TEST_F(TrainingLine, AnEndUnderTheProbePulseIsNeverMisplaced) {
  for (const double metres : {6.0, 8.0, 10.0, 12.0, 14.0, 16.0, 18.0, 20.0, 21.0}) {
    for (const int32_t amplitude : {120, -120, 40, -40}) {
      const std::string what = std::to_string(metres) + " m, amplitude " + std::to_string(amplitude);
      Connect(test::SingleEndLine(metres, amplitude));
      if (FindEnd()) ExpectCursorJustBefore(test::LineTimeAt(metres), what);
    }
  }
}

// The search averages as many sweeps as the noise needs: every seed gives the end.
TEST_F(TrainingLine, ANoisyLineGivesTheSameEndForEverySeed) {
  for (const uint8_t noise : {uint8_t{10}, uint8_t{20}, uint8_t{30}}) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      const std::string what = "noise " + std::to_string(noise) + " seed " + std::to_string(seed);
      Connect(LineOf({{150, -60}}, noise, seed));
      ASSERT_TRUE(FindEnd()) << what;
      ExpectCursorJustBefore(test::LineTimeAt(150), what);
    }
  }
}

TEST_F(TrainingLine, NoiseNeverMovesThePulseFront) {
  Connect(LineOf({{150, -60}}, 60, 5));
  for (int i = 0; i < 10; ++i) {
    FindEnd();
    ASSERT_EQ(ins.PulseFront, kDistanceZeroTime) << "search " << i;
  }
}

TEST_F(TrainingLine, SubtractingTheInputsShowsTheBrokenPairWhereThePairsPart) {
  Connect(test::ShippedLine("two-pairs.toml").Line);
  ins.Range = 20, ins.Gain = 1;
  SetRangeLimits(ins);
  ins.DisplayMode = ModeSubtractInputs;
  ins.AcquireRequest = true;
  BuildTraces(ins);
  const int32_t joint = FrontColumn(test::LineTimeAt(200)), brk = FrontColumn(test::LineTimeAt(410));
  ASSERT_GT(brk, joint + 4);
  // Flat (row 28) over the probe pulse and the joint both pairs share, up to the break.
  for (int32_t c = 0; c < brk; ++c) EXPECT_EQ(ins.TraceRows1[c], 28) << "column " << c;
  int32_t apart = 0;
  for (int32_t c = brk; c < brk + 4; ++c) apart += ins.TraceRows1[c] != 28;
  EXPECT_GE(apart, 3);
}

// The spread of the samples of a stretch of line where nothing happens (150 m to 330 m).
double QuietSpread(Instrument& ins, uint8_t realizations) {
  ins.AverageRealizations = realizations;
  Acquire(ins, 0);
  std::vector<double> samples(ins.SampleBuffer + 12, ins.SampleBuffer + 27);
  const double count = static_cast<double>(samples.size());
  double mean = 0, square = 0;
  for (const double s : samples) mean += s / count;
  for (const double s : samples) square += (s - mean) * (s - mean) / count;
  return std::sqrt(square);
}

TEST_F(TrainingLine, AveragingSweepsLowersTheNoise) {
  LineData quiet = test::ShippedLine("noisy.toml").Line;
  quiet.Noise = 0;
  Connect(quiet);
  ins.Range = 20, ins.Gain = 3;
  EXPECT_LT(QuietSpread(ins, 1), 1e-9);  // the stretch is flat without the noise
  // The same keys give the same samples: two fresh instruments see the same noise.
  double single[2] = {};
  for (double& spread : single) {
    test::BareInstrument fresh;
    LoadDefaults(fresh.ins);
    ConnectLine(fresh.ins, test::ShippedLine("noisy.toml").Line);
    fresh.ins.Range = 20, fresh.ins.Gain = 3;
    spread = QuietSpread(fresh.ins, 1);
  }
  EXPECT_EQ(single[0], single[1]);
  EXPECT_GT(single[0], 4.0);
  Connect(test::ShippedLine("noisy.toml").Line);
  ins.Range = 20, ins.Gain = 3;
  const double averaged = QuietSpread(ins, 64);
  EXPECT_GT(single[0], 4 * averaged) << single[0] << " against " << averaged;
}

// The height of the reflection whose front lies in column `front`, against the level before it.
int32_t HeightAt(const Instrument& ins, int32_t front) {
  int32_t height = 0;
  for (int32_t c = front; c < front + 6 && c < 128; ++c)
    height = std::max(height, std::abs(ins.SampleBuffer[c] - ins.SampleBuffer[front - 2]));
  return height;
}

TEST_F(TrainingLine, CompensationBringsTheFarReflectionsBackUp) {
  Connect(test::ShippedLine("lossy-6km.toml").Line);
  ins.Range = 23, ins.Gain = 1;
  Acquire(ins, 0);
  const int32_t near = FrontColumn(test::LineTimeAt(1000)), far = FrontColumn(test::LineTimeAt(3500));
  const int32_t end = FrontColumn(test::LineTimeAt(6000));
  const int32_t nearHeight = HeightAt(ins, near), farHeight = HeightAt(ins, far), endHeight = HeightAt(ins, end);
  ASSERT_LT(farHeight * 10, nearHeight * 8) << "the equal joints come back unequal";
  // As the compensation screen sets it from the cursors on the two joints.
  ins.CompensationOn = 1;
  ins.CompensationStart = ins.PulseFront + (near << 16);
  ins.CompensationCoefficient =
      static_cast<float>(std::log(static_cast<double>(farHeight) / nearHeight) / ((far - near) << 16));
  Acquire(ins, 0);
  EXPECT_NEAR(HeightAt(ins, far), nearHeight, nearHeight / 8);
  EXPECT_GT(HeightAt(ins, end), endHeight * 3 / 2);
}

}  // namespace
}  // namespace varek
