// SPDX-License-Identifier: GPL-3.0-or-later
// Averaging, its progress display, and the searches over the samples.
#include <gtest/gtest.h>

#include "measurement/Acquisition.h"
#include "line/LineModel.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/Lcd.h"

namespace varek {
namespace {

class Acquisition : public ::testing::Test {
 protected:
  void SetUp() override { LoadDefaults(ins); }
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(Acquisition, FullScaleAveragesToFullScaleThroughTheAccumulators) {
  ins.Offset = 127 << 8;  // every sample byte 255 on the line at rest
  ins.WindowStart = 1 << 20;
  ins.AverageRealizations = 255;
  Acquire(ins, 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(ins.SampleBuffer[i], 255) << i;
  // Behind the samples the upper accumulators remain, little-endian: 255 x 255 = 0xFE01.
  for (int i = 256; i < 512; i += 2) {
    ASSERT_EQ(ins.SampleBuffer[i], 0x01) << i;
    ASSERT_EQ(ins.SampleBuffer[i + 1], 0xFE) << i;
  }
  EXPECT_EQ(ins.SampleBuffer[512], 0);  // untouched beyond 2N bytes
}

TEST_F(Acquisition, PausesFiftyMillisecondsAfterwards) {
  const uint32_t before = bare.clock.Milliseconds();
  Acquire(ins, 0);
  EXPECT_EQ(bare.clock.Milliseconds() - before, 50u);
}

TEST_F(Acquisition, ShowsItsProgressOnceAsked) {
  ins.Language = 1;
  ins.AverageRealizations = 3;
  bare.clock.Advance(100);  // tick 1: differs from the tick byte remembered at the start (0)
  ins.ShowProgress = true;
  Acquire(ins, 0);
  EXPECT_FALSE(ins.ShowProgress);
  EXPECT_EQ(test::Row(ins, 6), "2");         // the sweep counter at column 94
  EXPECT_EQ(test::Row(ins, 7), "0.0%");      // the percentage, written once: time stood still
  Acquire(ins, 0);                           // without the flag nothing is written
  EXPECT_EQ(test::Row(ins, 6), "2");
}

TEST_F(Acquisition, FindLevelBeforeLooksBackForAQuietPoint) {
  ins.BaseLevel = 250;
  const uint8_t samples[] = {250, 250, 252, 8, 100, 200, 246};  // 8 lies 14 from 250 modulo 256
  for (int i = 0; i < 7; ++i) ins.SampleBuffer[i] = samples[i];
  EXPECT_EQ(FindLevelBefore(ins, 6, 5), 6);  // |246 - 250| = 4
  EXPECT_EQ(FindLevelBefore(ins, 5, 5), 2);
  EXPECT_EQ(FindLevelBefore(ins, 5, 15), 3);
  EXPECT_EQ(FindLevelBefore(ins, 5, 2), 1);
  EXPECT_EQ(FindLevelBefore(ins, 5, 0), 0);  // index 0 itself is never tested
}

TEST_F(Acquisition, AutoGainSearchOnASilentLineEndsAtGainSeven) {
  ins.WindowStart = 1 << 20;  // long after every event: the line reads 128 throughout
  ins.MeasuringCursor = 1234;
  EXPECT_EQ(AutoGainSearch(ins, 128, 77), 77);
  EXPECT_EQ(ins.Gain, 7);
  EXPECT_EQ(ins.MeasuringCursor, 1234);
}

TEST_F(Acquisition, AutoGainSearchKeepsPreviousWhenTheFirstPointIsStrongest) {
  ins.Range = 22;  // columns of 32768 units: event 3 has faded one column after the window start,
  ins.WindowStart = 180000;  // which lies inside it
  ins.MeasuringCursor = 1234;
  ins.ZeroCursor = 99;
  EXPECT_EQ(AutoGainSearch(ins, 128, 5), 5);
  EXPECT_EQ(ins.MeasuringCursor, 1234);
  EXPECT_EQ(ins.ZeroCursor, 99);
}

TEST_F(Acquisition, AutoGainSearchFindsTheFrontOfTheStrongestReflection) {
  ins.WindowStart = 40000;  // event 2 starts at position 51921, column 11.7 of this window
  const uint16_t amplitude = AutoGainSearch(ins, 128, 0);
  EXPECT_GT(amplitude, 0);
  EXPECT_EQ(ins.ZeroCursor, ins.Gain);  // the gain is handed back in ZeroCursor
  const int32_t front = ins.MeasuringCursor;
  EXPECT_EQ((front - 40000) % 1024, 0);
  // The strongest point is event 3 (from position 151921); its front is the last point before the
  // response passes half its height, a column or two into the event as the response lags.
  EXPECT_GE(front, 151921);
  EXPECT_LE(front, 151921 + 3 * 1024);
  EXPECT_EQ(AutoGainSearch(ins, 128, static_cast<uint16_t>(amplitude + 1)), amplitude + 1);
  EXPECT_EQ(ins.MeasuringCursor, front);
}

}  // namespace
}  // namespace varek
