// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows of a line by kind, whose response the model computes from its pieces: the
// reflections that come back more than once, and reflections shorter than a column at any zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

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

// The far end as the screen shows it from `fromColumn` on: its height above the line at rest and the
// columns it stays above half of that.
struct FarEnd {
  int32_t height = 0, columns = 0;
};
FarEnd FarEndFrom(const Instrument& ins, int32_t fromColumn) {
  FarEnd end;
  for (int32_t c = fromColumn; c < 128; ++c) end.height = std::max(end.height, ins.SampleBuffer[c] - 128);
  for (int32_t c = fromColumn; c < 128; ++c) end.columns += ins.SampleBuffer[c] - 128 > end.height / 2;
  return end;
}

TEST_F(KindLineScreen, AFarEndIsLowerAndWiderOnALossyCableOnly) {
  // Open ends at 250 m to 2 km on the range of 25 m a column with the narrowest pulse: on a lossless
  // cable every one as tall and as wide as the nearest; on a pair losing 15 dB/km at 1 MHz (its loss
  // growing with frequency) each further end lower and wider.
  FarEnd before;
  for (const double metres : {250.0, 500.0, 1000.0, 2000.0}) {
    for (const double loss : {0.0, 15.0}) {
      char events[160];
      std::snprintf(events, sizeof events, "[cable]\nattenuation_db_per_km = %g\n[[input1]]\nkind = \"open\"\nat_m = %g\n",
                    loss, metres);
      Connect(events);
      Show(21, 0, 0, 2);
      const FarEnd end = FarEndFrom(ins, Column(metres) - 2);
      if (loss == 0) {
        EXPECT_NEAR(end.height, 120, 2) << metres;
        EXPECT_EQ(end.columns, 3) << metres;
      } else if (metres > 250) {
        EXPECT_LT(end.height, before.height * 3 / 4) << metres;
        EXPECT_GT(end.columns, before.columns) << metres;
      }
      if (loss > 0) before = end;
    }
  }
  EXPECT_LE(before.height, 10);
  EXPECT_GE(before.columns, 12);
}

TEST_F(KindLineScreen, AWiderPulseReachesFartherOnTheLongLossyLine) {
  // The shipped 8 km lossy line: its end comes back taller the wider the pulse, as the wider pulse's
  // energy lies lower in frequency, where the cable loses less.
  LineFile file = test::ShippedLine("long-lossy-noisy.toml");
  file.Line.Noise = 0;
  LoadDefaults(ins);
  ConnectLine(ins, file.Line);
  int32_t narrowest = 0, before = 0;
  const uint16_t pulses[] = {16, 64, 256, 768, 2048};
  for (const uint16_t pulse : pulses) {
    Show(23, 0, 0, pulse);
    const int32_t height = FarEndFrom(ins, Column(7900)).height;
    EXPECT_GT(height, before) << pulse;
    if (before == 0) narrowest = height;
    before = height;
  }
  EXPECT_GE(before, 2 * narrowest);
}

}  // namespace
}  // namespace varek
