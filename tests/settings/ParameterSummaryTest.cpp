// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter summary read off the display as the operator sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "settings/ParameterSummary.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;

// Checks the parameter summary by the rows it draws, both opened directly and through the
// measurement loop's menus. Show loads the defaults, lets a test change them through prepare, and
// only then runs the summary, which draws from the instrument's fields. KeyF leaves the screen,
// and the last two tests check that this returns to the display mode the summary was opened from.
// Tests that need a second instrument state make a driver of their own.
class Summary : public testing::Test {
 protected:
  // The summary over the built-in parameters as `prepare` changes them.
  void Show(uint8_t language, const std::function<void(Instrument&)>& prepare = {}) {
    Instrument& ins = d.ins();
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ins.Language = language;
    std::memcpy(ins.DisplayedRecordName, "KABEL 7       ", 14);
    // An empty std::function throws when called, so a test that passes nothing skips this.
    if (prepare) prepare(ins);
    d.Run([](Instrument& running) { ParameterSummary(running); });
  }

  test::Driver d;
};

TEST_F(Summary, ShowsEverySettingUnderItsLabel) {
  Show(1, [](Instrument& ins) {
    // Zoom is an exponent: 3 shows as 2^3 = 8. Gain 10 shows as 60 dB.
    ins.Zoom = 3;
    ins.Gain = 10;
    ins.AverageRealizations = 4;
  });
  EXPECT_EQ(Row(d, 0), "Range      =  200.00m") << Screen(d);
  EXPECT_EQ(Row(d, 1), "VOP        =    0.667");
  EXPECT_EQ(Row(d, 2), "Zoom       =        8");
  EXPECT_EQ(Row(d, 3), "Gain       =    60 dB");
  EXPECT_EQ(Row(d, 4), "Pulse      =    125ns");
  EXPECT_EQ(Row(d, 5), "Offset     =     0.0%");
  EXPECT_EQ(Row(d, 6), "Averaging  =        4");
  EXPECT_EQ(Row(d, 7), "");  // no stored trace on screen
  EXPECT_EQ(d.panel().HelpContext, 350);

  // The step keys do nothing; KeyF returns.
  d.Click(KeyLeft);
  d.Click(KeyRight);
  EXPECT_TRUE(d.Running());
  EXPECT_EQ(Row(d, 2), "Zoom       =        8");
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
}

TEST_F(Summary, RussianLabelsAndTheShorteningFactor) {
  Show(0);
  EXPECT_THAT(Row(d, 0), Reads("Диапазон   =  200.00м")) << Screen(d);
  // English shows the reciprocal of this factor: 1 / 1.500 = 0.667.
  EXPECT_THAT(Row(d, 1), Reads("Укорочение =    1.500"));
  EXPECT_THAT(Row(d, 4), Reads("Зонд       =    125нс"));
}

// The offset is shown as a share of 32768: -16384 gives -50.0%, 3277 gives +10.0%, and 32767 gives
// 99.997%, rounded to +100.0%. Zero is the one case here without a sign.
TEST_F(Summary, OffsetAlwaysShowsItsSign) {
  const struct {
    int16_t offset;
    const char* row;
  } cases[] = {{0, "Offset     =     0.0%"}, {-16384, "Offset     =   -50.0%"}, {3277, "Offset     =   +10.0%"},
               {-32768, "Offset     =  -100.0%"}, {32767, "Offset     =  +100.0%"}};
  for (const auto& c : cases) {
    // Each case takes a fresh driver, because the summary of the one before is never closed.
    test::Driver driver;
    Instrument& ins = driver.ins();
    LoadDefaults(ins);
    ins.Language = 1;
    ins.Offset = c.offset;
    driver.Run([](Instrument& running) { ParameterSummary(running); });
    EXPECT_EQ(Row(driver, 5), c.row) << c.offset;
  }
}

TEST_F(Summary, StoredTraceModesAddTheRecordAndItsAveraging) {
  Show(1, [](Instrument& ins) {
    ins.DisplayMode = ModeSubtractLive;
    ins.RecordHeader.Parameters.Block.AverageRealizations = 16;
    ins.AverageRealizations = 4;
  });
  // The record's count comes first, then the live one.
  EXPECT_EQ(Row(d, 6), "Averaging  =   16/  4") << Screen(d);
  EXPECT_EQ(Row(d, 7), "Name:  KABEL 7");

  // Beside no live trace only the live count shows.
  test::Driver memory;
  Instrument& ins = memory.ins();
  LoadDefaults(ins);
  ins.Language = 1;
  ins.DisplayMode = ModeMemory;
  ins.RecordHeader.Parameters.Block.AverageRealizations = 16;
  std::memcpy(ins.DisplayedRecordName, "\x8a\xa0\xa1\xa5\xab\xec          ", 14);  // "Кабель" in CP866
  memory.Run([](Instrument& running) { ParameterSummary(running); });
  // The 1 is the live default; the record's 16 must not appear in this mode.
  EXPECT_EQ(Row(memory, 6), "Averaging  =        1");
  EXPECT_THAT(Row(memory, 7), Reads("Name:  Кабель"));
}

TEST_F(Summary, OpensFromTheMainMenuAndReturnsToTheLiveTrace) {
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  SetRangeLimits(ins);
  ins.Language = 1;
  // Opens the main menu on the summary's item, so the second KeyF starts it.
  ins.MainMenuItem = 14;
  d.Run([](Instrument& running) { MeasurementLoop(running); });
  d.Click(KeyF);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 0), "Range      =  200.00m") << Screen(d);
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 7), Reads("L= 100.002m R=200.00m")) << Screen(d);
  EXPECT_EQ(d.panel().HelpContext, 210);
}

TEST_F(Summary, OpensFromTheStoredTraceMenuWithTheRecordsName) {
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  ins.Language = 1;
  ins.RecordHeader.Parameters.Block = ins;
  SetReferenceLimits(ins, 0);
  SaveParameters(ins);
  ins.DisplayMode = ModeMemory;
  std::memcpy(ins.DisplayedRecordName, "LINE 3        ", 14);
  d.Run([](Instrument& running) { MeasurementLoop(running); });
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 4), "[Exit]") << Screen(d);
  // The stored-trace menu opens on Exit and the summary is three steps left of it.
  for (int i = 0; i < 3; ++i) d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 7), "Name:  LINE 3") << Screen(d);
  d.Click(KeyF);
  EXPECT_EQ(ins.DisplayMode, ModeMemory);  // back on the stored trace
  EXPECT_EQ(d.panel().HelpContext, 210);
}

}  // namespace
}  // namespace varek
