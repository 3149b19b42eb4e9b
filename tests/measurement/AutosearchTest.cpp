// SPDX-License-Identifier: GPL-3.0-or-later
// The autosearch's searches against the plain oracle, and the range it chooses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "line/LineModel.h"
#include "measurement/Autosearch.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "measurement/ReferenceAutosearch.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

// The end's front takes column 124 at the latest: the columns after it show the reflection.
TEST(AutosearchRange, IsTheShortestThatShowsThePositionBeforeItsLastColumns) {
  struct Case {
    uint32_t position;
    uint8_t range;
  };
  for (const Case c : {Case{100000, 17}, Case{1000, 13}, Case{124 * 64, 13}, Case{124 * 64 + 1, 14},
                       Case{8192, 14}, Case{124 * 1024, 17}, Case{131072, 18}, Case{124u << 16, 23},
                       Case{(124u << 16) + 1, 24}, Case{1u << 30, 24}})
    EXPECT_EQ(RangeShowing(c.position), c.range) << c.position;
}

// The complete autosearch (calibration, then the searches) ends exactly as the plain step-by-step
// model ends it, over lines shifted by the pulse front and pulse shift: found or not, and where.
TEST(AutosearchOracle, EndsAsThePlainModelDoes) {
  int found = 0, missed = 0;
  for (const int shift : {0, 4000, 20000}) {
    for (int front = shift; front <= 65535; front += 173) {
      test::BareInstrument fast, plain;
      // Every fourth line has nothing plugged in: only the probe pulse comes back.
      const bool unplugged = front / 173 % 4 == 0;
      for (Instrument* ins : {&fast.ins, &plain.ins}) {
        LoadDefaults(*ins);
        SetRangeLimits(*ins);
        if (unplugged) ConnectLine(*ins, test::UnpluggedLine(0));
        ins->PulseFront = static_cast<uint16_t>(front);
        ins->PulseShift = static_cast<uint16_t>(shift);
      }
      PulseFrontCalibration(fast.ins);
      const bool fastFailed = SearchLineEnd(fast.ins);
      reference::PulseFrontCalibration(plain.ins);
      const bool plainFailed = reference::SearchLineEnd(plain.ins);
      const std::string where = "front " + std::to_string(front) + " shift " + std::to_string(shift);
      ASSERT_EQ(fastFailed, plainFailed) << where;
      ASSERT_EQ(fast.ins.PulseFront, plain.ins.PulseFront) << where;
      ASSERT_EQ(fast.ins.Range, plain.ins.Range) << where;
      ASSERT_EQ(fast.ins.Gain, plain.ins.Gain) << where;
      ASSERT_EQ(fast.ins.MeasuringCursor, plain.ins.MeasuringCursor) << where;
      ASSERT_EQ(fast.ins.ZeroCursor, plain.ins.ZeroCursor) << where;
      ASSERT_EQ(fast.ins.PulseWidth, plain.ins.PulseWidth) << where;
      ASSERT_EQ(0, std::memcmp(fast.ins.SampleBuffer, plain.ins.SampleBuffer, 128)) << where;
      found += !fastFailed;
      missed += fastFailed;
    }
  }
  // The scan covers both outcomes.
  EXPECT_GT(found, 0);
  EXPECT_GT(missed, 0);
}

// The main menu's calibration runs with the compensation as it stands: compensated searches end as
// the plain model ends them too.
TEST(AutosearchOracle, CompensatedCalibrationEndsAsThePlainModelDoes) {
  for (const float coefficient : {-2e-4f, -1e-5f, 3e-5f}) {
    for (int front = 5000; front <= 16000; front += 97) {
      test::BareInstrument fast, plain;
      for (Instrument* ins : {&fast.ins, &plain.ins}) {
        LoadDefaults(*ins);
        SetRangeLimits(*ins);
        ins->PulseFront = static_cast<uint16_t>(front);
        ins->CompensationOn = 1;
        ins->CompensationStart = 9000;
        ins->CompensationCoefficient = coefficient;
      }
      PulseFrontCalibration(fast.ins);
      reference::PulseFrontCalibration(plain.ins);
      ASSERT_EQ(fast.ins.PulseFront, plain.ins.PulseFront) << front << " " << coefficient;
      ASSERT_EQ(fast.ins.BaseLevel, plain.ins.BaseLevel) << front << " " << coefficient;
      ASSERT_EQ(0, std::memcmp(fast.ins.SampleBuffer, plain.ins.SampleBuffer, 128)) << front << " " << coefficient;
    }
  }
}

}  // namespace
}  // namespace varek
