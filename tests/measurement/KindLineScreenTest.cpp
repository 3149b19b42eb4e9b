// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of a line by kind, whose response the model computes from its pieces: the
// reflections that come back more than once, and reflections shorter than a column at any zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "line/KindSections.h"
#include "line/LineDistance.h"
#include "line/LineFile.h"
#include "line/LineModel.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

class KindLineScreen : public ::testing::Test {
 protected:
  void Connect(const std::string& events) {
    LineFile file;
    std::string error;
    ASSERT_TRUE(ParseLineFile("name = \"screen\"\n" + events, "screen", file, error)) << error;
    LoadDefaults(ins);
    InputSections(file.Description.Inputs[0], file.Line.Inputs[0].Sections);
    ConnectLine(ins, file.Line);
    ASSERT_GT(ins.Line.Inputs[0].Sections.Count, 0u);
  }
  // `pulse` 0: the width the range sets.
  void Show(uint8_t range, uint8_t zoom = 0, double fromMetres = 0, uint16_t pulse = 0) {
    ins.Range = range;
    SetRangeLimits(ins);
    ApplyAutoPulseWidth(ins);
    if (pulse) ins.PulseWidth = pulse;
    ins.Zoom = zoom;
    ins.WindowStart = fromMetres > 0 ? test::LineTimeAt(fromMetres) - ins.PulseFront : 0;
    Acquire(ins, 0);
  }
  // The column showing `metres`, and the sample there less the line at rest.
  int32_t Column(double metres) const {
    const int32_t units = 1 << (ins.Range - ins.Zoom - 7);
    return (test::LineTimeAt(metres) - ins.PulseFront + ins.PulseShift - ins.WindowStart) / units;
  }
  int32_t At(double metres) const { return ins.SampleBuffer[Column(metres)] - 128; }

  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(KindLineScreen, AFaultBeforeTheEndSendsTheEndBackAgainAndAgain) {
  // 20 ohm across at 300 m, open at 500 m: the end, then its ghosts one fault-to-end spacing apart,
  // each -0.714 of the one before: -7, +5, -3.6 steps. The narrowest pulse (73 m) keeps them apart.
  Connect("[[input1]]\nkind = \"resistive\"\nat_m = 300\nresistance_ohm = 20\n"
          "[[input1]]\nkind = \"open\"\nat_m = 500\n");
  Show(20, 0, 0, 2);
  EXPECT_LE(At(330), -80);
  EXPECT_GE(At(530), 9);
  EXPECT_LE(At(730), -6);
  EXPECT_GE(At(930), 4);
  EXPECT_LE(At(1130), -3);
  EXPECT_EQ(At(800), 0);
}

TEST_F(KindLineScreen, ABridgedTapRingsAndTheEndComesBackThroughIt) {
  Connect("[[input1]]\nkind = \"bridged_tap\"\nat_m = 300\nlength_m = 100\n"
          "[[input1]]\nkind = \"open\"\nat_m = 1000\n");
  Show(20, 0, 0, 2);
  EXPECT_LE(At(330), -38);   // the junction
  EXPECT_GE(At(430), 50);    // the tap's end
  EXPECT_LE(At(530), -16);   // and its echo, once more round the tap
  EXPECT_GE(At(630), 5);
  EXPECT_GE(At(1030), 50);   // the end
  EXPECT_GE(At(1130), 68);   // the end again, by way of the tap
}

TEST_F(KindLineScreen, AStretchShorterThanAColumnShowsAtEveryZoom) {
  // 40 m of water at 3755 m, seen at the range that shows 6400 m (50 m a column) and zoomed in on.
  Connect("[[input1]]\nkind = \"water\"\nat_m = 3755\nlength_m = 40\n[[input1]]\nkind = \"open\"\nat_m = 6000\n");
  for (uint8_t zoom = 0; zoom <= 4; ++zoom) {
    Show(22, zoom, zoom ? 3600 : 0);
    int32_t deepest = 0;
    for (double m = 3700; m < 3900; m += 5) deepest = std::min(deepest, At(m));
    EXPECT_LE(deepest, -5) << "zoom " << int(zoom);
  }
}

TEST_F(KindLineScreen, AFrontShowsFromTheFirstColumnPastItAndByHowMuchOfTheStepItFills) {
  // An open end a part of a column before a column's instant, at the range of 50 m a column: the
  // column before it still reads the line at rest, the next holds about the part of its step the
  // front fills (less the receiver's lag), and the one after holds the whole front.
  for (const double part : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    const int64_t units = int64_t{1} << 15;
    const double front = kDistanceZeroTime + (100 + part) * units;  // 100.part columns from the screen's zero
    char events[96];
    std::snprintf(events, sizeof events, "[[input1]]\nkind = \"open\"\nat_m = %.4f\n",
                  (front - kDistanceZeroTime) * LineMetresPerUnit(500));
    Connect(events);
    Show(22);
    const int32_t before = ins.SampleBuffer[100] - 128, first = ins.SampleBuffer[101] - 128;
    const int32_t whole = ins.SampleBuffer[103] - 128;
    EXPECT_EQ(before, 0) << part;
    EXPECT_GT(whole, 40) << part;
    EXPECT_NEAR(first, (1 - part) * whole, 0.1 * whole) << part;
  }
}

}  // namespace
}  // namespace varek
