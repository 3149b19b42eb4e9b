// SPDX-License-Identifier: GPL-3.0-or-later
// The plotting model's readings: distances re-read at a chosen VOP, the time axis, signed L and
// deltas, records of other windows placed by distance, markers and the next peak or dip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "PlotFixtures.h"
#include "PlotModel.h"

namespace varek {
namespace {

using test::Ramp;
using test::Record;

// The metres of `units` at shortening code `vop`, from the length of a position unit alone.
double Metres(int64_t units, int vop) { return static_cast<double>(units) * (150.0 / 65535.0) / (1 + vop / 1000.0); }

TEST(PlotModel, EveryVopReReadsEveryCursorsDistanceAndLeavesItsTime) {
  const ExportedTrace trace = Ramp(0, "A", 0, 65536, 500);
  PlotModel model;
  ASSERT_FALSE(model.SetTraces({&trace}));
  EXPECT_EQ(model.vop(), 500);  // the record's own until another is chosen
  for (int vop = 0; vop <= 6000; vop += 137) {
    model.SetVop(vop);
    for (uint32_t sample : {0u, 1u, 64u, 333u, 1023u}) {
      const PointReading at = model.Reading(sample);
      const int64_t units = int64_t{sample} * 1024;
      EXPECT_EQ(at.units, units);
      EXPECT_NEAR(at.metres, Metres(units, vop), 1e-6 * Metres(units, vop) + 1e-9) << vop << " " << sample;
      EXPECT_DOUBLE_EQ(at.nanoseconds, static_cast<double>(units) * 1000.0 / 65535.0);
      EXPECT_NEAR(at.electricalMetres, Metres(units, 0), 1e-9);
      EXPECT_EQ(at.sample, trace.samples[sample]);
      EXPECT_DOUBLE_EQ(at.share, trace.samples[sample] / 255.0);
    }
    // The axis reads the same metres as the cursors.
    EXPECT_NEAR(model.AxisValue(65536), Metres(65536, vop), 1e-9);
  }
  model.SetVop(PlotModel::kOwnVop);
  EXPECT_EQ(model.vop(), 500);
}

TEST(PlotModel, VelocityFactorsAndShorteningCodesConvertBothWays) {
  const struct {
    double factor;
    uint16_t code;
  } cases[] = {{1.0, 0}, {0.667, 499}, {2.0 / 3, 500}, {0.66, 515}, {0.5, 1000}, {1.0 / 7, 6000}, {0.1, 6000}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(VopCodeOf(c.factor), c.code) << c.factor;
  for (uint16_t code = 0; code <= 6000; ++code) ASSERT_EQ(VopCodeOf(VelocityFactorOf(code)), code);
}

TEST(PlotModel, TheTimeAxisCountsRoundTripNanosecondsThenMicroseconds) {
  const ExportedTrace trace = Ramp(0, "A");
  PlotModel model;
  model.SetTraces({&trace});
  model.SetAxis(AxisUnit::Time);
  model.SetView(0, 65535.0 * 5);  // 5 us in view: nanoseconds
  EXPECT_FALSE(model.TimeInMicroseconds());
  EXPECT_DOUBLE_EQ(model.AxisValue(65535), 1000);
  EXPECT_EQ(AxisTitle(model, true), "time, ns");
  model.SetView(0, 65535.0 * 12);  // 12 us: microseconds
  EXPECT_TRUE(model.TimeInMicroseconds());
  EXPECT_DOUBLE_EQ(model.AxisValue(65535), 1);
  EXPECT_EQ(AxisTitle(model, false), "время, мкс");
  // The VOP changes no time.
  model.SetVop(3000);
  EXPECT_DOUBLE_EQ(model.AxisValue(65535), 1);
  model.SetAxis(AxisUnit::Metres);
  EXPECT_EQ(AxisTitle(model, true), "distance, m");
}

TEST(PlotModel, LAndDeltasAreSignedMeasuringMinusZero) {
  struct Case {
    int32_t zero, measuring;
    const char* l;
    const char* dt;
  };
  // At Vop 500 (VOP 0.667): 65536 units are 100.002 m and 1000.02 ns.
  const Case cases[] = {
      {262144, 196608, "-100.002", "-1000.02"},  // zero at 400 m, measuring at 300 m
      {196608, 262144, "100.002", "1000.02"},
      {65536, 65536, "0.000", "0.00"},
      {0, 1024, "1.563", "15.63"},
  };
  for (const Case& c : cases) {
    const ExportedTrace trace = Ramp(0, "A", c.zero, c.measuring);
    PlotModel model;
    model.SetTraces({&trace});
    EXPECT_EQ(DistanceText(model.SignedL()), c.l);
    EXPECT_EQ(NanosecondsText(model.DeltaNanoseconds()), c.dt);
    // The cursors read from the record's zero point: the zero cursor at 0.
    EXPECT_EQ(DistanceText(model.CursorReading(1).metres), "0.000");
  }
  // Moving the zero cursor in the viewer moves L's origin, not the axis.
  const ExportedTrace trace = Ramp(0, "A", 0, 65536);
  PlotModel model;
  model.SetTraces({&trace});
  model.SetCursor(1, 128);  // 131072 units
  EXPECT_EQ(DistanceText(model.SignedL()), "-100.002");
  EXPECT_EQ(DistanceText(model.CursorReading(1).metres), "200.003");
}

TEST(PlotModel, MarkersReadTheirDistanceTimeAndSampleAndTheirDeltaToTheMeasuringCursor) {
  const ExportedTrace trace = Ramp(0, "A", 0, 65536);  // measuring cursor at sample 64
  PlotModel model;
  model.SetTraces({&trace});
  for (int64_t sample : {32, 64, 500, -5, 5000}) ASSERT_TRUE(model.AddMarker(sample));
  const struct {
    uint32_t sample;
    const char* delta;
  } expected[] = {{32, "-50.001"}, {64, "0.000"}, {500, "681.260"}, {0, "-100.002"}, {1023, "1498.460"}};
  for (size_t i = 0; i < model.markers().size(); ++i) {
    const MarkerReading marker = model.Marker(i);
    EXPECT_EQ(model.markers()[i], expected[i].sample);
    EXPECT_EQ(marker.at.sample, trace.samples[expected[i].sample]);
    EXPECT_EQ(DistanceText(marker.deltaMetres), expected[i].delta) << i;
    EXPECT_NEAR(marker.deltaNanoseconds, (expected[i].sample - 64.0) * 1024 * 1000.0 / 65535, 1e-9);
  }
  model.RemoveMarker(1);
  EXPECT_EQ(model.markers(), (std::vector<uint32_t>{32, 500, 0, 1023}));
  while (model.AddMarker(1)) {
  }
  EXPECT_EQ(model.markers().size(), PlotModel::kMostMarkers);
  // Another record as the first starts without markers, at its own cursors.
  const ExportedTrace other = Ramp(1, "B", 0, 2048);
  model.SetTraces({&other});
  EXPECT_TRUE(model.markers().empty());
  EXPECT_EQ(model.cursor(0), 2u);
}

TEST(PlotModel, NextPeakAndDipAreTheTurnsOfARiseOrFallOfAtLeastThreeLevels) {
  const std::vector<uint8_t> samples = {100, 100, 101, 100, 110, 130, 131, 131, 120, 90, 60, 61, 62, 80, 70, 100};
  const struct {
    uint32_t from;
    int64_t peak, dip;
  } cases[] = {
      {0, 6, 10},    // the wiggle 100-101-100 is no peak; the plateau 131 peaks at its start
      {6, 13, 10},   // from the peak: down to the dip, up to 80
      {10, 13, 14},  // 61, 62 is too small a rise to turn at
      {13, -1, 14},  // 100 at the end is still rising: no peak seen
      {15, -1, -1},
      {99, -1, -1},  // past the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextPeak(samples, c.from), c.peak) << c.from;
    EXPECT_EQ(NextDip(samples, c.from), c.dip) << c.from;
  }
}

TEST(PlotModel, RecordsOfOtherWindowsAndZeroCursorsArePlacedByDistance) {
  const ExportedTrace first = Ramp(0, "A", 0, 65536);
  // 8 times finer sampling from 100 m on, its zero cursor 10 m into the line.
  const ExportedTrace finer = Record(1, "B", 500, 65536, 128, 6554, 6554, std::vector<uint8_t>(512, 50));
  PlotModel model;
  model.SetTraces({&first, &finer});
  // Sample 0 of B lies at 65536 - 6554 units from its zero: 90 m on the common axis.
  EXPECT_EQ(model.UnitsOf(1, 0), 65536 - 6554);
  EXPECT_NEAR(model.AxisValue(static_cast<double>(model.UnitsOf(1, 0))), 90.0008, 1e-4);
  // The view may pan over the union of the records, but Fit shows the first whole: C starts 20 m before
  // its zero cursor and runs 2048 units a sample.
  const ExportedTrace longer = Record(2, "C", 500, 0, 2048, 13108, 0, std::vector<uint8_t>(1024, 9));
  model.SetTraces({&first, &finer, &longer});
  model.SetView(-1e9, 1e9);
  EXPECT_DOUBLE_EQ(model.from(), -13108);
  EXPECT_DOUBLE_EQ(model.to(), 1023 * 2048 - 13108);
  model.Fit();
  EXPECT_DOUBLE_EQ(model.from(), 0);
  // Never narrower than 8 samples of the first record.
  model.ZoomAt(5000, 1e-9);
  EXPECT_NEAR(model.to() - model.from(), 8 * 1024, 1e-6);
  // Eight records at most.
  std::vector<const ExportedTrace*> nine(9, &first);
  EXPECT_TRUE(model.SetTraces(nine));
  EXPECT_EQ(model.traces().size(), 3u);
  nine.pop_back();
  EXPECT_FALSE(model.SetTraces(nine));
  EXPECT_EQ(model.traces().size(), 8u);
}

}  // namespace
}  // namespace varek
