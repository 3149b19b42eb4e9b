// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated line and the sampler at the points the instrument's users compare with its numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "measurement/Acquisition.h"
#include "line/LineModel.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

class LineModel : public ::testing::Test {
 protected:
  void SetUp() override { LoadDefaults(ins); }
  // The line at rest before event 1 (target 0, response 0), with the given front end.
  void QuietLine(float offset, float gain) {
    LineSetup(ins, 5000, 1, 0, 10000, 0);
    ins.LineOffset = offset;
    ins.LineGain = gain;
  }

  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(LineModel, FactoryDefaultsShowTheEventsAsTheyAreKnown) {
  Acquire(ins, 0);
  EXPECT_EQ(ins.EventWidth, 55296);
  EXPECT_EQ(ins.BaseLevel, 255);  // the window starts inside event 1
  for (int i = 0; i < 17; ++i) EXPECT_EQ(ins.SampleBuffer[i], 255) << i;  // event 1, clipped
  EXPECT_LT(ins.SampleBuffer[17], 255);
  for (int i = 26; i <= 50; ++i) EXPECT_EQ(ins.SampleBuffer[i], 128) << i;  // between the events
  for (int i = 59; i <= 104; ++i) EXPECT_EQ(ins.SampleBuffer[i], 99) << i;  // inside event 2
  EXPECT_GT(ins.SampleBuffer[105], 99);  // event 2 ends at position 107217, in column 104
}

TEST_F(LineModel, AStepOfZeroIsAStepOfOne) {
  test::BareInstrument other;
  for (Instrument* model : {&ins, &other.ins}) LineSetup(*model, 9990, 1, 0, 55296, 0);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(LineStep(ins, 0), LineStep(other.ins, 1)) << i;
    EXPECT_EQ(ins.LineLevel, other.ins.LineLevel);
    EXPECT_EQ(ins.LineTime, other.ins.LineTime);
  }
}

TEST_F(LineModel, ANegativeStartBeginsAtTimeZero) {
  ins.WindowStart = -4096;
  ins.PulseFront = 1000;
  SweepSetup(ins);
  EXPECT_EQ(ins.SamplePosition, -3096);
  EXPECT_EQ(ins.LineTime, 0.0);
  EXPECT_EQ(ins.LineLevel, 0.0f);
}

TEST_F(LineModel, TheCoarseOffsetIsTheSignedHighByte) {
  ins.Offset = static_cast<int16_t>(0xFF7F);  // high byte 0xFF: -1; the low byte plays no part
  SweepSetup(ins);
  EXPECT_EQ(ins.LineOffset, -1.0f);
  ins.Offset = -32768;
  SweepSetup(ins);
  EXPECT_EQ(ins.LineOffset, -128.0f);
  ins.Offset = 32767;
  SweepSetup(ins);
  EXPECT_EQ(ins.LineOffset, 127.0f);
}

TEST_F(LineModel, OutputsAreClippedAndTruncated) {
  QuietLine(-1, 1);
  EXPECT_EQ(LineStep(ins, 1), -1);
  QuietLine(1, 128);  // gain 7: a response of 1 becomes 128
  EXPECT_EQ(LineStep(ins, 1), 127);
  QuietLine(-1, 129);
  EXPECT_EQ(LineStep(ins, 1), -128);
  LineSetup(ins, 100000 + 50000, 1, 0, 55296, 0);  // settled inside event 2, just above -30
  EXPECT_EQ(LineStep(ins, 1), -29);
}

TEST_F(LineModel, DigitalGainAboveSevenUsesTheFineOffset) {
  struct Case {
    float coarse;   // the analogue response: the mean byte is 128 + coarse
    uint8_t gain;
    uint8_t low;    // low byte of Offset, halved into the fine offset
    uint16_t expected;
  };
  const Case cases[] = {
      {2, 10, 0, 144},    // (130 - 128) x 8 + 128
      {22, 10, 0, 255},   // 150: clamped to 127, then + 128
      {-20, 10, 0, 0},    // clamped to -128
      {2, 8, 255, 255},   // fine offset 127: (2 + 127) x 2 clamps
      {-5, 9, 20, 148},   // (-5 + 10) x 4 + 128
      {2, 7, 0, 130},     // no digital gain at 7
  };
  for (const Case& c : cases) {
    ins.Gain = c.gain;
    ins.Offset = c.low;
    QuietLine(c.coarse, 1);
    EXPECT_EQ(SamplePoint(ins, 1, 0), c.expected) << c.coarse << " at gain " << int(c.gain);
  }
}

TEST_F(LineModel, TheMeanOfManySubSamples) {
  ins.Range = 13;  // one unit per step: 255 sub-samples stay before event 1
  ins.Zoom = 6;
  QuietLine(127, 1);
  EXPECT_EQ(SamplePoint(ins, 255, 0), 255);
  QuietLine(-128, 1);
  EXPECT_EQ(SamplePoint(ins, 255, 0), 0);
  const double before = ins.LineTime;
  SamplePoint(ins, 3, 0);
  EXPECT_EQ(ins.LineTime, before + 3);  // every sub-sample advances the line
}

// Compensation divides the distance from the rest level by e^(distance x coefficient) and rounds at
// 254.5 and 0.5.
TEST_F(LineModel, CompensationRoundsAtTheEdges) {
  struct Case {
    float coarse;      // the mean byte is 128 + coarse
    uint8_t base;
    double value;      // the compensated value aimed at
    uint16_t expected;
  };
  const Case cases[] = {{127, 0, 254.6, 255}, {127, 0, 254.4, 254}, {-127, 0, 0.4, 0}, {-127, 0, 0.6, 0},
                        {-127, 0, 1.7, 1},    {0, 200, 150.0, 150}};
  for (const Case& c : cases) {
    QuietLine(c.coarse, 1);
    ins.CompensationOn = 1;
    ins.RestLevel = c.base;
    ins.SamplePosition = 1000;
    ins.CompensationStart = 0;
    const double mean = 128 + c.coarse;
    const double factor = (c.value - c.base) / (mean - c.base);
    ins.CompensationCoefficient = static_cast<float>(-std::log(factor) / 1000);
    EXPECT_EQ(SamplePoint(ins, 1, 0), c.expected) << c.value;
  }
}

TEST_F(LineModel, CompensationStartsAfterItsStart) {
  QuietLine(50, 1);
  ins.CompensationOn = 1;
  ins.RestLevel = 128;
  ins.CompensationCoefficient = 1e-3f;
  ins.SamplePosition = ins.CompensationStart = 2000;
  EXPECT_EQ(SamplePoint(ins, 1, 0), 178);  // at the start itself: not yet
  EXPECT_LT(SamplePoint(ins, 1, 0), 178);
}

// Far beyond its start a strong compensation overflows its factor to infinity: a point at the rest
// level stays there (0 x infinity has no value), any other point goes to the end of the scale.
TEST_F(LineModel, AnOverflowedCompensationKeepsTheRestLevel) {
  struct Case {
    float coarse;
    uint16_t expected;
  };
  for (const Case c : {Case{0, 128}, Case{1, 255}, Case{-1, 0}}) {
    QuietLine(c.coarse, 1);
    ins.CompensationOn = 1;
    ins.RestLevel = 128;
    ins.CompensationStart = 0;
    ins.CompensationCoefficient = static_cast<float>(std::log(1.0 / 127) / 64);
    ins.SamplePosition = 5000;  // beyond about 1170 units the factor is infinite
    EXPECT_EQ(SamplePoint(ins, 1, 0), c.expected) << c.coarse;
  }
}

TEST_F(LineModel, TheLastWindowOfTheLongestRangeIsReached) {
  ins.Range = 24;
  ins.Zoom = 17;
  ins.WindowStart = (1 << 24) - 128;
  StartSweep(ins);
  EXPECT_EQ(ins.LineTime, (1 << 24) - 128 + 48079);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(SamplePoint(ins, 1, 0), 128);
  EXPECT_EQ(ins.SamplePosition, (1 << 24) + 48079);
}

}  // namespace
}  // namespace varek
