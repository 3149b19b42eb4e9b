// SPDX-License-Identifier: GPL-3.0-or-later
// The pulse adjustments, the calibration message and the main menu's Calibrate.
#include <gtest/gtest.h>

#include <functional>

#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/CalibrationMessage.h"
#include "settings/Defaults.h"
#include "settings/PulseAdjustments.h"
#include "support/BareInstrument.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;

// Checks that the pulse adjustments run under temporary measurement parameters, give the
// operator's own back on KeyF and keep the adjusted value, and that calibrating leaves the
// parameters alone. Prepare supplies the known starting state: it loads the defaults first so that
// the chosen range, zoom and a pulse shift of 3000 are laid over them. The tests then start a
// screen through the driver, press keys and compare the instrument's fields and display rows along
// the way.
void Prepare(test::Driver& d, uint8_t range, uint8_t zoom) {
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  ins.Language = 1;
  ins.Range = range;
  SetRangeLimits(ins);
  ins.Zoom = zoom;
  ins.PulseShift = 3000;
}

// The cases pair a range above each adjustment's ceiling with one within it. The front adjustment
// brings 20 down to 16 and zoom 2 to 0, but leaves range 15 and its zoom alone; the pulse
// calibration does the same around 13.
TEST(PulseAdjust, AdjustmentsRunAtAShortRangeAndGiveTheParametersBack) {
  const struct {
    const char* item;
    int stepsFromExit;  // negative: KeyLeft
    uint8_t range, zoom;
    uint8_t runningRange, runningZoom, mode;
  } cases[] = {
      {"Front of pulse", -1, 20, 2, 16, 0, ModeFrontAdjust},
      {"Front of pulse", -1, 15, 2, 15, 2, ModeFrontAdjust},
      {"Calibration of pulse", 1, 17, 3, 13, 0, ModePulseCalibration},
      {"Calibration of pulse", 1, 13, 3, 13, 3, ModePulseCalibration},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " at range " << int(c.range));
    test::Driver d;
    Prepare(d, c.range, c.zoom);
    d.Run([](Instrument& ins) { PulseAdjustMenu(ins); });
    EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
    for (int i = 0; i < (c.stepsFromExit < 0 ? -c.stepsFromExit : c.stepsFromExit); ++i)
      d.Click(c.stepsFromExit < 0 ? KeyLeft : KeyRight);
    d.Click(KeyF);
    Instrument& ins = d.ins();
    EXPECT_EQ(ins.DisplayMode, c.mode);
    EXPECT_EQ(ins.Range, c.runningRange);
    EXPECT_EQ(ins.Zoom, c.runningZoom);
    // Of the two, the front adjustment runs with the shift at zero; the pulse calibration keeps
    // the 3000.
    EXPECT_EQ(ins.PulseShift, c.mode == ModeFrontAdjust ? 0 : 3000);
    const uint16_t front = ins.PulseFront;
    const uint8_t calibration = ins.PulseCalibration;
    d.Click(KeyRight);  // the adjusted value moves
    // Which of the two fields moves depends on the case, so a change in either one passes; both
    // are then saved to compare after leaving.
    EXPECT_TRUE(ins.PulseFront != front || ins.PulseCalibration != calibration);
    const uint16_t adjustedFront = ins.PulseFront;
    const uint8_t adjustedCalibration = ins.PulseCalibration;

    d.Click(KeyF);  // leaves the adjustment, back in the menu
    EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
    EXPECT_EQ(ins.DisplayMode, ModeLive);
    EXPECT_EQ(ins.Range, c.range);
    EXPECT_EQ(ins.Zoom, c.zoom);
    EXPECT_EQ(ins.PulseShift, 3000);
    EXPECT_EQ(ins.PulseFront, adjustedFront);  // what was adjusted stays in force
    EXPECT_EQ(ins.PulseCalibration, adjustedCalibration);
    d.Click(KeyF);
    EXPECT_FALSE(d.Running());
  }
}

TEST(PulseAdjust, StatusRowsShowTheValueWithinTheRow) {
  test::Driver d;
  Prepare(d, 17, 0);
  d.ins().Vop = 0;
  d.ins().PulseFront = 65535;  // the longest distance either row shows
  d.Run([](Instrument& ins) { PulseAdjustMenu(ins); });
  d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 7), "Pulse front: 150.000m") << Screen(d);
  d.Click(KeyF);
  d.Click(KeyF);

  test::Driver shift;
  Prepare(shift, 17, 0);
  shift.ins().Vop = 0;
  shift.ins().PulseFront = shift.ins().PulseShift = 65535;
  shift.Run([](Instrument& ins) { PulseShiftAdjustment(ins); });
  EXPECT_EQ(Row(shift, 7), "Pulse shift: 150.000m") << Screen(shift);
  shift.ins().Language = 0;
  // One step takes 150.000 down by 1.172, which is 150/128, to 148.828.
  shift.Click(KeyLeft);  // one column back, and the row drawn again in Russian
  EXPECT_THAT(Row(shift, 7), Reads("Сдвиг зонда: 148.828м")) << Screen(shift);
}

TEST(PulseAdjust, PulseWidthFollowsTheNewRatioAtTheRestoredRange) {
  test::Driver d;
  Prepare(d, 17, 2);
  Instrument& ins = d.ins();
  // The manual width of 100 differs from the 32 and 36 that ratios 8 and 9 give here, so a width
  // left alone would show up in the checks.
  ins.AutoPulse = 0;
  ins.PulseWidth = 100;
  d.Run([](Instrument& running) { PulseWidthAdjustment(running); });
  EXPECT_EQ(ins.DisplayMode, ModePulseWidth);
  EXPECT_EQ(ins.Zoom, 0);
  EXPECT_EQ(ins.PulseWidth, 32);  // the automatic width of ratio 8
  // The ratio counts 128ths: 8/128 is 6.25%, shown to one decimal.
  EXPECT_EQ(Row(d, 7), "Pulse:       [6.2%]") << Screen(d);
  d.Click(KeyRight);
  EXPECT_EQ(ins.PulseWidthRatio, 9);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(ins.Zoom, 2);
  // Automatic width is off again, yet the width is recomputed from the new ratio instead of going
  // back to 100.
  EXPECT_EQ(ins.AutoPulse, 0);
  EXPECT_EQ(ins.PulseWidth, 36);  // 2^(17-8) x 9 / 128
}

TEST(PulseAdjust, PulseShiftRunsAtRange16AtMost) {
  test::Driver d;
  Prepare(d, 18, 1);
  d.Run([](Instrument& ins) { PulseShiftAdjustment(ins); });
  EXPECT_EQ(d.ins().Range, 16);
  EXPECT_EQ(d.ins().DisplayMode, ModePulseShift);
  d.Click(KeyRight);
  EXPECT_GT(d.ins().PulseShift, 3000);
  d.Click(KeyF);
  EXPECT_EQ(d.ins().Range, 18);
  EXPECT_EQ(d.ins().Zoom, 1);
}

TEST(Calibration, MessageInBothLanguages) {
  test::BareInstrument bare;
  ShowCalibrationMessage(bare.ins);
  EXPECT_THAT(Row(bare.ins, 2), Reads("Подождите,"));
  EXPECT_THAT(Row(bare.ins, 4), Reads("идет калибровка"));
  // The Russian text takes two rows and the English three, so row 5 must be blank here and filled
  // after the language changes.
  EXPECT_EQ(Row(bare.ins, 5), "");
  bare.ins.Language = 1;
  ShowCalibrationMessage(bare.ins);
  EXPECT_EQ(Row(bare.ins, 2), "Wait,");
  EXPECT_EQ(Row(bare.ins, 4), "proceeding");
  EXPECT_EQ(Row(bare.ins, 5), "calibration");
}

TEST(Calibration, MainMenuCalibrateKeepsTheMeasurementParameters) {
  test::Driver d;
  Prepare(d, 18, 1);
  Instrument& ins = d.ins();
  ins.MainMenuItem = 12;
  d.Run([](Instrument& running) { MeasurementLoop(running); });
  // Copied after the loop has started, so the comparison is with the parameters in force just
  // before Calibrate is chosen.
  const ParameterBlock before = ins;
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 4), testing::HasSubstr("[Calibrate]")) << Screen(d);
  d.Click(KeyF);
  EXPECT_EQ(ins.DisplayMode, ModeLive);
  EXPECT_EQ(ins.PulseShift, 3000);
  EXPECT_EQ(ins.Range, before.Range);
  EXPECT_EQ(ins.Zoom, before.Zoom);
  EXPECT_EQ(ins.MeasuringCursor, before.MeasuringCursor);
  EXPECT_EQ(ins.PulseWidth, before.PulseWidth);
  EXPECT_EQ(d.panel().HelpContext, 210);  // the measurement screen is back
  EXPECT_THAT(Row(d, 7), testing::StartsWith("L="));
}

}  // namespace
}  // namespace varek
