// SPDX-License-Identifier: GPL-3.0-or-later
// The factory menu's averaging counts and their editor.
#include <gtest/gtest.h>

#include "settings/AveragingMenu.h"
#include "settings/Defaults.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;

// Drives the averaging menu by key clicks and checks both the display rows and the counts stored
// in the instrument. KeyF on an item opens its editor, the step keys move the bracketed count, and
// a second KeyF stores it and returns to the menu on Exit. Item positions are therefore counted
// from Exit.
TEST(Averaging, EditorStopsAt1And255WithoutWrapping) {
  test::Driver d;
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  ins.Language = 1;
  d.Run([](Instrument& running) { AveragingMenu(running); });
  EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
  d.Click(KeyLeft);
  d.Click(KeyF);  // On realization
  EXPECT_EQ(Row(d, 1), "Averaging on") << Screen(d);
  EXPECT_EQ(Row(d, 2), "realization");
  EXPECT_EQ(Row(d, 5), "[1]");
  d.Click(KeyLeft);
  EXPECT_EQ(Row(d, 5), "[1]");
  d.Hold(KeyRight, 60);  // held long enough to pass 255
  EXPECT_EQ(Row(d, 5), "[255]") << Screen(d);
  d.Click(KeyRight);
  EXPECT_EQ(Row(d, 5), "[255]");
  d.Click(KeyF);
  EXPECT_EQ(ins.AverageRealizations, 255);
  EXPECT_EQ(Row(d, 3), "[Exit]") << Screen(d);
}

TEST(Averaging, SamplesAndBitsAreStoredAsEditedEvenAbove4) {
  test::Driver d;
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  d.Run([](Instrument& running) { AveragingMenu(running); });
  d.Click(KeyRight);
  d.Click(KeyF);  // По выборкам
  EXPECT_THAT(Row(d, 2), Reads("выборкам")) << Screen(d);
  // The count starts at the default 1, so eight steps right make the 9 stored below.
  for (int i = 0; i < 8; ++i) d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(ins.AverageSamples, 9);
  // The menu is on Exit again, and bits is two steps right of it.
  d.Click(KeyRight);
  d.Click(KeyRight);
  d.Click(KeyF);  // По битам
  EXPECT_THAT(Row(d, 1), Reads("Усреднение по")) << Screen(d);
  d.Click(KeyRight);
  d.Click(KeyF);
  EXPECT_EQ(ins.AverageBits, 2);
  EXPECT_EQ(ins.AverageRealizations, 1);
  d.Click(KeyF);  // Exit
  EXPECT_FALSE(d.Running());
}

}  // namespace
}  // namespace varek
