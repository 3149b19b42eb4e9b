// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that keep the parameters consistent.
#include <gtest/gtest.h>

#include <cstring>

#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

// Exercises the rules that derive or preserve measuring parameters, with a fresh BareInstrument in
// each test. Fields are set directly, one rule is called, and the results are read back from the
// same Instrument. The save test depends on its order: save, snapshot, overwrite, restore, then
// compare.
TEST(Parameters, TheAutomaticPulseWidthStaysWithinItsLimits) {
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  struct Case {
    uint8_t range, ratio;
    uint16_t width;
  };
  // These cases fit ratio x 2^(Range - 15) held within 2..3840: 32 at range 21 gives 2048, at
  // range 22 it would give 4096 and stops at 3840, and 1 at range 13 falls below 2.
  for (const Case c : {Case{24, 32, 3840}, {13, 1, 2}, {17, 8, 32}, {22, 32, 3840}, {21, 32, 2048}, {13, 32, 8}}) {
    ins.Range = c.range;
    ins.PulseWidthRatio = c.ratio;
    ApplyAutoPulseWidth(ins);
    EXPECT_EQ(ins.PulseWidth, c.width) << int(c.range) << " " << int(c.ratio);
  }
}

TEST(Parameters, LimitsOfTheRangeAndOfAReferenceRecord) {
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  LoadDefaults(ins);
  ins.Range = 24;
  SetRangeLimits(ins);
  EXPECT_EQ(ins.CursorLowerLimit, 0);
  EXPECT_EQ(ins.CursorUpperLimit, 1 << 24);
  EXPECT_EQ(ins.ZoomMin, 0);
  EXPECT_EQ(ins.ZoomMax, 17);
  ins.Range = 20, ins.Zoom = 3, ins.WindowStart = 4096;
  SetReferenceLimits(ins, 2);
  EXPECT_EQ(ins.CursorLowerLimit, 4096);
  // The upper limit is the end of the window: range 20 at zoom 3 spans 2^17 units from
  // WindowStart.
  EXPECT_EQ(ins.CursorUpperLimit, 4096 + (1 << 17));
  EXPECT_EQ(ins.ZoomMin, 3);
  EXPECT_EQ(ins.ZoomMax, 5);
}

TEST(Parameters, RestoreBringsBackWhatSaveKept) {
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  LoadDefaults(ins);
  ins.Input = 1, ins.CompensationOn = 1, ins.CompensationStart = 777, ins.CompensationCoefficient = 0.5f;
  ins.ActiveCursor = 1;
  SaveParameters(ins);
  const ParameterBlock before = ins;
  ins.Range = 13, ins.Gain = 9, ins.Offset = -5, ins.MeasuringCursor = 3, ins.Input = 0;
  ins.CompensationOn = 0, ins.CompensationStart = 1, ins.CompensationCoefficient = 2, ins.ActiveCursor = 0;
  ins.PulseFront = 1;  // not part of the copy
  RestoreParameters(ins);
  // Comparing the whole block also covers fields that have no expectation of their own.
  EXPECT_EQ(0, std::memcmp(&before, static_cast<const ParameterBlock*>(&ins), sizeof before));
  EXPECT_EQ(ins.Input, 1);
  EXPECT_EQ(ins.CompensationOn, 1);
  EXPECT_EQ(ins.CompensationStart, 777);
  EXPECT_EQ(ins.CompensationCoefficient, 0.5f);
  EXPECT_EQ(ins.ActiveCursor, 1);
  EXPECT_EQ(ins.PulseFront, 1);
  EXPECT_EQ(SelectInput(ins, 0), 1);
  EXPECT_EQ(ins.Input, 0);
}

}  // namespace
}  // namespace varek
