// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given for the display: the measurement screen's trace in a sentence beside
// its named readings, menus as the LCD reader reads them, graphics left out.
#include <gtest/gtest.h>

#include "io/Display.h"
#include "io/LcdSpeech.h"
#include "io/Text.h"
#include "line/LineFile.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Screen;
using testing::ElementsAre;

void StartMeasurement(test::Driver& d, uint8_t language) {
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  SetRangeLimits(ins);
  ins.MainMenuItem = 4;
  ins.Language = language;
  d.panel().ShownLanguage = language;
  d.Run([](Instrument& running) { MeasurementLoop(running); });
}

std::vector<std::string> Spoken(test::Driver& d) {
  const std::string text = SpokenScreen(d.panel());
  std::vector<std::string> rows;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

// The factory line on 200 m: the dip of its joint, then the rise of its end; the probe pulse at the
// zero is no reflection.
TEST(ScreenSpeech, TheLiveTraceIsItsReflectionsAndItsReadingsInTheScreensLanguage) {
  test::Driver russian;
  StartMeasurement(russian, 0);
  EXPECT_THAT(Spoken(russian), ElementsAre("расстояние 100.002 м, диапазон 200.00 м",
                                           "Отражения: 78 м вниз, 163 м вверх.")) << Screen(russian);
  test::Driver english;
  StartMeasurement(english, 1);
  EXPECT_THAT(Spoken(english), ElementsAre("distance 100.002 m, range 200.00 m",
                                           "Reflections at 78 m down, 163 m up.")) << Screen(english);
}

TEST(ScreenSpeech, TheWordsFollowTheCursorAndLeaveWithTheTrace) {
  test::Driver d;
  StartMeasurement(d, 1);
  d.Click(KeyRight);
  EXPECT_EQ(Spoken(d).front(), "distance 101.564 m, range 200.00 m");
  d.Click(KeyF);  // the main menu clears the screen: no trace, no words for it
  const std::vector<std::string> menu = Spoken(d);
  EXPECT_EQ(menu.size(), 8u) << Screen(d);
  for (uint8_t page = 0; page < 8; ++page) EXPECT_EQ(menu[page], ReadRow(CopyDisplay(d.panel()), page));
}

// Rows written directly: graphics and inverted blanks go, text and highlighted text stay; a status
// line of unknown labels stays as it reads.
TEST(ScreenSpeech, GraphicsAreLeftOutAndOnlyKnownReadingsAreNamed) {
  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  for (uint8_t page = 0; page < 8; ++page) SetCursor(ins, 0, page), ClearToEndOfLine(ins);
  SetCursor(ins, 0, 0);
  for (int c = 0; c < 30; ++c) PutColumn(ins, 0x5A);  // a picture
  PutAt(ins, 60, 0, "Menu");
  ins.InvertText = true;
  PutAt(ins, 0, 2, "   ");  // an inverted blank
  PutAt(ins, 40, 3, "Exit");
  ins.InvertText = false;
  PutAt(ins, 0, 7, "X= 5 Y=6");
  EXPECT_THAT(SpokenRows(CopyDisplay(bare.panel), "the trace", true), ElementsAre("Menu", "[Exit]", "X= 5 Y=6", "the trace"));
  PutAt(ins, 0, 7, "L=   12.5m G=18 dB");
  EXPECT_THAT(SpokenRows(CopyDisplay(bare.panel), "", false), ElementsAre("Menu", "[Exit]", "расстояние 12.5 m, усиление 18 dB"));
}

}  // namespace
}  // namespace varek
