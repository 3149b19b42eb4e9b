// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"
#include "support/Driver.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Driver;
using test::Reads;
using test::Row;

// A screen built the way every screen of the instrument is: draw when Changed, else Yield; step
// the value with the keys; leave on KeyF.
void ValueScreen(Instrument& ins) {
  SetHelpContext(ins, 321);
  ClearScreen(ins);
  PutCentred(ins, 0, TextPair{"Усиление"_cp, "Gain"});
  uint8_t value = 5;
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      SetCursor(ins, 40, 3);
      ins.InvertText = true;
      PutFormatted(ins, "%3d", value);
      ins.InvertText = false;
      ins.Changed = false;
    } else {
      Yield(ins);
    }
    value = StepByKeys(ins, value, 0, 9);
    if (WasPressed(ins, KeyF)) break;
  }
  PutCentred(ins, 7, TextPair{"Готово"_cp, "Done"});
  for (;;) Yield(ins);
}

TEST(ScreenLoop, PressingTheKeysStepsTheHighlightedValue) {
  Driver d;
  d.Run(ValueScreen);
  EXPECT_EQ(Row(d, 0), "Усиление");
  EXPECT_EQ(Row(d, 3), "[5]");
  EXPECT_EQ(d.panel().HelpContext, 321);

  d.Click(KeyRight);
  EXPECT_EQ(Row(d, 3), "[6]");
  d.Tick(20);
  EXPECT_EQ(Row(d, 3), "[6]");

  d.Hold(KeyRight, 12);  // held past a second it repeats once per shown frame, six times a tick
  EXPECT_EQ(Row(d, 3), "[9]");
  d.Click(KeyLeft);
  EXPECT_EQ(Row(d, 3), "[8]");

  d.Click(KeyF);
  EXPECT_THAT(Row(d, 7), Reads("Готово")) << test::Screen(d);
}

TEST(ScreenLoop, EnglishTextsWhenLanguageIsOne) {
  Driver d;
  d.ins().Language = 1;
  d.Run(ValueScreen);
  EXPECT_EQ(Row(d, 0), "Gain");
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 7), "Done");
}

}  // namespace
}  // namespace varek
