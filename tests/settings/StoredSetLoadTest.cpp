// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "settings/SettingsImage.h"
#include "settings/StoredSetLoad.h"
#include "storage/ParameterCapture.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

// A sound set as the controls leave it: range 20, zoomed in twice, the window and cursors inside.
StoredParameterSet SoundSet() {
  StoredParameterSet set;
  ParameterBlock& b = set.Block;
  // The range spans 1 << 20 and zoom 2 quarters it, so the window is 1 << 18 = 262144 long and
  // runs from 262144 to 524288. The measuring cursor lies inside it; the zero cursor lies before
  // it, since cursors need only stay within the range.
  b.MeasuringCursor = 300000;
  b.ZeroCursor = 4096;
  b.WindowStart = 262144;
  // Vop 6000, Gain 10 and Input 1 sit exactly on their upper limits, so a limit set one too low
  // fails the exact round trip below.
  b.Vop = 6000;
  b.PulseWidth = 1024;
  b.Offset = -32768;
  b.Range = 20;
  b.Zoom = 2;
  b.AverageRealizations = 255;
  b.AverageSamples = 9;
  b.AverageBits = 200;
  b.Gain = 10;
  set.ActiveCursor = 1;
  set.CompensationOn = 1;
  set.CompensationStart = -5;
  set.CompensationCoefficient = -0.25f;
  set.Input = 1;
  return set;
}

TEST(StoredSetLoad, SoundSetLoadsExactlyAsStored) {
  test::BareInstrument b;
  const StoredParameterSet sound = SoundSet();
  LoadStoredSet(b.ins, sound);
  test::ExpectSameSet(CaptureParameterSet(b.ins), sound);
}

// Each damaged field alone: it comes back into the range its control allows, every other field
// stays exactly as stored.
TEST(StoredSetLoad, DamagedFieldIsBroughtIntoRangeAlone) {
  // std::function rather than a plain function pointer, because the coefficient cases capture nan
  // and inf.
  struct Case {
    const char* name;
    std::function<void(StoredParameterSet&)> damage;
    std::function<void(StoredParameterSet&)> expected;  // applied to the sound set
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Limits for the sound range of 20: zoom goes up to 20 - 7 = 13, a cursor may stand on the end 1
  // << 20 itself, and the window start stops one window earlier, at 1048576 - 262144 = 786432. A
  // non-finite coefficient becomes 0 and also switches compensation off.
  const Case cases[] = {
      {"Range 255", [](auto& s) { s.Block.Range = 255; },
       // the window of the top range keeps its start; zoom 2 still fits
       [](auto& s) { s.Block.Range = 24; }},
      {"Range 0", [](auto& s) { s.Block.Range = 0; s.Block.Zoom = 0; s.Block.WindowStart = 0;
                                // Range 0 loads as 13, which spans 1 << 13 = 8192. The sound
                                // window start and measuring cursor lie beyond that and would be
                                // moved too, so this case replaces them; the cursor at 8192 tests
                                // the inclusive end.
                                s.Block.MeasuringCursor = 8192; },
       [](auto& s) { s.Block.Range = 13; s.Block.Zoom = 0; s.Block.WindowStart = 0; s.Block.MeasuringCursor = 8192; }},
      {"Zoom 255", [](auto& s) { s.Block.Zoom = 255; s.Block.WindowStart = 0; },
       [](auto& s) { s.Block.Zoom = 13; s.Block.WindowStart = 0; }},
      {"Gain 255", [](auto& s) { s.Block.Gain = 255; }, [](auto& s) { s.Block.Gain = 10; }},
      {"Vop 65535", [](auto& s) { s.Block.Vop = 65535; }, [](auto& s) { s.Block.Vop = 6000; }},
      {"ActiveCursor 255", [](auto& s) { s.ActiveCursor = 255; }, [](auto& s) { s.ActiveCursor = 1; }},
      {"Input 255", [](auto& s) { s.Input = 255; }, [](auto& s) { s.Input = 1; }},
      {"coefficient NaN", [=](auto& s) { s.CompensationCoefficient = nan; },
       [](auto& s) { s.CompensationCoefficient = 0.0f; s.CompensationOn = 0; }},
      {"coefficient infinite", [=](auto& s) { s.CompensationCoefficient = -inf; },
       [](auto& s) { s.CompensationCoefficient = 0.0f; s.CompensationOn = 0; }},
      {"WindowStart -1", [](auto& s) { s.Block.WindowStart = -1; }, [](auto& s) { s.Block.WindowStart = 0; }},
      {"WindowStart past the range", [](auto& s) { s.Block.WindowStart = INT32_MAX; },
       [](auto& s) { s.Block.WindowStart = (1 << 20) - (1 << 18); }},
      {"MeasuringCursor -1", [](auto& s) { s.Block.MeasuringCursor = -1; }, [](auto& s) { s.Block.MeasuringCursor = 0; }},
      {"ZeroCursor past the range", [](auto& s) { s.Block.ZeroCursor = INT32_MAX; },
       [](auto& s) { s.Block.ZeroCursor = 1 << 20; }},
      {"no averaging", [](auto& s) { s.Block.AverageRealizations = 0; s.Block.AverageSamples = 0; s.Block.AverageBits = 0; },
       [](auto& s) { s.Block.AverageRealizations = 1; s.Block.AverageSamples = 1; s.Block.AverageBits = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoredParameterSet damaged = SoundSet();
    c.damage(damaged);
    // Starts from a new sound set, not the damaged one, so an expected function must repeat each
    // extra edit its damage function makes.
    StoredParameterSet expected = SoundSet();
    c.expected(expected);
    test::BareInstrument b;
    LoadStoredSet(b.ins, damaged);
    test::ExpectSameSet(CaptureParameterSet(b.ins), expected);
  }
}

TEST(StoredSetLoad, RecordKeepsTheInputAndLeavesRoomForItsZoomStep) {
  test::BareInstrument b;
  b.ins.Input = 0;
  // The record's set has Input 1 while the instrument has 0, so the check below shows that the
  // live input wins.
  b.ins.RecordHeader.Parameters = SoundSet();
  b.ins.RecordHeader.ZoomStep = 6;
  LoadRecordParameters(b.ins);
  EXPECT_EQ(b.ins.Input, 0);
  EXPECT_EQ(b.ins.Zoom, 2);  // 20 - 7 - 6 = 7 leaves it alone
  // Zoom 9 would fit the range alone, where the limit is 13, but the record's zoom step of 6
  // lowers it to 7.
  b.ins.RecordHeader.Parameters.Block.Zoom = 9;
  b.ins.RecordHeader.Parameters.Block.WindowStart = 0;
  LoadRecordParameters(b.ins);
  EXPECT_EQ(b.ins.Zoom, 7);
}

TEST(StoredSetLoad, ExtensionValuesOutsideTheirControls) {
  test::BareInstrument b;
  // The initialisers are, in order, pulse shift, pulse width ratio, auto pulse and right
  // parameter.
  LoadExtensionChoices(b.ins, SetExtension{0, 0, 1, 255});
  EXPECT_EQ(b.ins.RightParameter, 3);
  EXPECT_EQ(b.ins.AutoPulse, 1);
  LoadExtensionChoices(b.ins, SetExtension{0, 0, 0, 2});
  EXPECT_EQ(b.ins.RightParameter, 2);
  // The ratio is held to 1..32, tested on both sides of each end; the shift passes through
  // unchanged.
  for (const auto& [stored, loaded] : {std::pair{0, 1}, {1, 1}, {32, 32}, {33, 32}, {255, 32}}) {
    LoadExtensionPulse(b.ins, SetExtension{1234, static_cast<uint8_t>(stored), 0, 0});
    EXPECT_EQ(b.ins.PulseWidthRatio, loaded) << stored;
    EXPECT_EQ(b.ins.PulseShift, 1234);
  }
}

}  // namespace
}  // namespace varek
