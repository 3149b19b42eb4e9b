// SPDX-License-Identifier: GPL-3.0-or-later
// The pulse-front calibration: only PulseFront moves, and only when the pulse is seen.
#include <gtest/gtest.h>

#include "measurement/PulseFrontCalibration.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

class Calibration : public ::testing::Test {
 protected:
  void SetUp() override { LoadDefaults(ins); }
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(Calibration, PutsTheQuietPointBeforeThePulseAtPositionZero) {
  // The line's first event starts at line time 10000; position 0 lands on the last quiet point
  // before it, less than one 64-unit column earlier.
  struct Case {
    uint16_t front, expected;
  };
  for (const Case c : {Case{10000, 9936}, Case{9936, 9936}, Case{7000, 9944},
                       Case{14000, 14000} /* the pulse at the window start, where the base level is taken */,
                       Case{48079, 48079} /* inside the long calibration pulse: nothing to see */,
                       Case{3000, 3000} /* the pulse lies beyond the window */}) {
    ins.PulseFront = c.front;
    PulseFrontCalibration(ins);
    EXPECT_EQ(ins.PulseFront, c.expected) << c.front;
  }
}

TEST_F(Calibration, RestoresEverythingButTheFront) {
  ins.PulseFront = 10000;
  ins.PulseShift = 700;
  ins.Range = 21;
  ins.Zoom = 2;
  ins.WindowStart = 12345;
  ins.Gain = 9;
  ins.Offset = -300;
  ins.AverageRealizations = 17;
  ins.MeasuringCursor = 99999;
  ins.ZeroCursor = 555;
  ins.Input = 1;
  PulseFrontCalibration(ins);
  EXPECT_EQ(ins.PulseFront, 9936);
  EXPECT_EQ(ins.PulseShift, 700);
  EXPECT_EQ(ins.Range, 21);
  EXPECT_EQ(ins.Zoom, 2);
  EXPECT_EQ(ins.WindowStart, 12345);
  EXPECT_EQ(ins.Gain, 9);
  EXPECT_EQ(ins.Offset, -300);
  EXPECT_EQ(ins.AverageRealizations, 17);
  EXPECT_EQ(ins.MeasuringCursor, 99999);
  EXPECT_EQ(ins.ZeroCursor, 555);
  EXPECT_EQ(ins.Input, 1);
  EXPECT_EQ(ins.PulseWidth, 32);
}

// PulseFront + p - 4096 is taken in 16 bits. Over every front the keys can set and the extremes of
// the pulse calibration, a calibration that moves the front always lands it next to the first
// event: the sum never wraps.
TEST_F(Calibration, NoFrontReachableByTheKeysWrapsTheSum) {
  for (const int pulseCalibration : {0, 184, 255}) {
    for (uint32_t front = 0; front <= 65535; front += 5) {
      ins.PulseCalibration = static_cast<uint8_t>(pulseCalibration);
      ins.PulseFront = static_cast<uint16_t>(front);
      PulseFrontCalibration(ins);
      // p is 0 .. 127 x 64: without a wrap the front moves by -4096 .. +4032.
      const int32_t moved = ins.PulseFront - static_cast<int32_t>(front);
      ASSERT_GE(moved, -4096) << front << " calibration " << int(pulseCalibration);
      ASSERT_LE(moved, 4032) << front << " calibration " << int(pulseCalibration);
    }
  }
}

}  // namespace
}  // namespace varek
