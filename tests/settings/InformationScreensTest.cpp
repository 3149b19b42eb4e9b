// SPDX-License-Identifier: GPL-3.0-or-later
// The Info and Computer items of the main menu.
#include <gtest/gtest.h>

#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/ComputerMode.h"
#include "settings/ContactPages.h"
#include "settings/Defaults.h"
#include "settings/InformationScreen.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;
using testing::HasSubstr;

// Walks the information menus, the contact pages and the computer mode by key clicks, reading the
// display along the way. Closing a page returns its menu to Exit, so step counts are given from
// Exit and a wrong return position would make the following clicks open something else. KeyF both
// opens the highlighted item and closes an open page, which is why it often appears several times
// running. Clicks and Rows spare the tests the repeated stepping and row reading.
void Clicks(test::Driver& d, Key key, int n) {
  for (int i = 0; i < n; ++i) d.Click(key);
}

// Joins all eight display rows with line ends into one string, so whole pages can be compared at
// once.
std::string Rows(test::Driver& d) {
  std::string all;
  for (int page = 0; page < 8; ++page) all += Row(d, page) + "\n";
  return all;
}

// Language and the hidden flag are set before Run, because the screen draws as soon as it starts.
void StartInformation(test::Driver& d, uint8_t language, bool hidden) {
  d.ins().Language = language;
  d.ins().HeaderPage.HideInformation = hidden ? 1 : 0;
  d.Run([](Instrument& ins) { InformationScreen(ins); });
}

TEST(Information, VersionLinesAndTheMenuOpeningOnExit) {
  test::Driver d;
  StartInformation(d, 1, false);
  EXPECT_EQ(Row(d, 0), "BIOS:1.06 Ver:2.32") << Screen(d);
  EXPECT_EQ(Row(d, 1), "Digital reflectometer");
  EXPECT_EQ(Row(d, 5), "[Exit]");
  EXPECT_EQ(d.panel().HelpContext, 340);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
}

TEST(Information, DeveloperManufacturerAndServiceCentreOpenTheSameMakerPage) {
  test::Driver d;
  StartInformation(d, 1, false);
  std::string pages[3];
  const int stepsUp[3] = {2, 1, 0};  // Developer, Manufacturer from Exit; Service centre below
  for (int i = 0; i < 3; ++i) {
    if (i < 2) Clicks(d, KeyLeft, stepsUp[i]);
    else Clicks(d, KeyRight, 2);
    d.Click(KeyF);
    pages[i] = Rows(d);
    d.Click(KeyF);  // back to the menu, on Exit again
    EXPECT_EQ(Row(d, 5), "[Exit]") << Screen(d);
  }
  EXPECT_THAT(pages[0], HasSubstr("Postal address:"));
  EXPECT_EQ(pages[0], pages[1]);
  EXPECT_EQ(pages[0], pages[2]);
}

TEST(Information, MakerPageFollowsTheLanguageButItsWebRows) {
  test::Driver russian;
  russian.ins().Language = 0;
  russian.Run([](Instrument& ins) { ShowContactPage(ins, MakerPage); });
  test::Driver english;
  english.ins().Language = 1;
  english.Run([](Instrument& ins) { ShowContactPage(ins, MakerPage); });
  for (int row = 0; row < 6; ++row) EXPECT_NE(Row(russian, row), Row(english, row)) << row;
  for (int row = 6; row < 8; ++row) EXPECT_EQ(Row(russian, row), Row(english, row)) << row;
  // A step key must leave the page open; KeyF closes it.
  english.Click(KeyLeft);
  EXPECT_TRUE(english.Running());
  english.Click(KeyF);
  EXPECT_FALSE(english.Running());
}

TEST(Information, DealerPagesReadTheSameInBothLanguages) {
  // Representatives, then Ukraine, Belarus and the six firms of the Russian list.
  for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
    test::Driver d;
    StartInformation(d, language, false);
    d.Click(KeyRight);
    d.Click(KeyF);  // Representatives
    // From Exit, Ukraine is one step right, Belarus two, and Russia one step left.
    d.Click(KeyRight);
    d.Click(KeyF);  // Ukraine
    EXPECT_EQ(Row(d, 4), "\"East Dealer\" Ltd.") << Screen(d);
    d.Click(KeyF);
    Clicks(d, KeyRight, 2);
    d.Click(KeyF);  // Belarus
    EXPECT_EQ(Row(d, 3), "\"West Dealer\" Ltd.") << Screen(d);
    d.Click(KeyF);
    d.Click(KeyLeft);
    d.Click(KeyF);  // Russia: the list opens on its Exit
    EXPECT_EQ(Row(d, 6), language ? "[Exit]" : "[Выход]") << Screen(d);
    // The sixth firm is one step left of Exit, so it is reached without passing the other five.
    d.Click(KeyLeft);
    d.Click(KeyF);  // the sixth firm
    EXPECT_EQ(Row(d, 3), "Zeta Field Tools") << Screen(d);
    // One KeyF closes the firm's page; the next three leave one menu level each.
    d.Click(KeyF);
    d.Click(KeyF);  // Exit of the Russian list
    d.Click(KeyF);  // Exit of the representatives
    d.Click(KeyF);  // Exit of the information menu
    EXPECT_FALSE(d.Running()) << Screen(d);
  }
}

TEST(Information, HiddenMenuShowsOnlyTheVersionLines) {
  test::Driver d;
  StartInformation(d, 0, true);
  EXPECT_EQ(Row(d, 0), "BIOS:1.06 Ver:2.32");
  for (int page = 2; page < 8; ++page) EXPECT_EQ(Row(d, page), "") << Screen(d);
  // With the menu hidden the step keys must neither draw an item nor close the screen.
  d.Click(KeyLeft);
  d.Click(KeyRight);
  EXPECT_TRUE(d.Running());
  EXPECT_EQ(Row(d, 5), "");
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
}

TEST(ComputerMode, NoShowsTheMessageAgainAndYesReturnsToTheLiveTrace) {
  test::Driver d;
  Instrument& ins = d.ins();
  LoadDefaults(ins);
  SetRangeLimits(ins);
  ins.Language = 1;
  // Places the main menu on Computer, so the first KeyF opens the menu and the second enters the
  // mode.
  ins.MainMenuItem = 11;
  d.Run([](Instrument& running) { MeasurementLoop(running); });
  d.Click(KeyF);
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 1), "The mode of working") << Screen(d);
  EXPECT_EQ(Row(d, 2), "with computer.");
  EXPECT_EQ(d.panel().HelpContext, 560);
  d.Click(KeyLeft);  // a step key is no answer
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 2), "Exit from mode?") << Screen(d);
  EXPECT_THAT(Row(d, 5), HasSubstr("[No]"));
  // The question opens on No, so a plain KeyF keeps the mode and shows the message again; Yes
  // needs a step left first.
  d.Click(KeyF);
  EXPECT_EQ(Row(d, 1), "The mode of working") << Screen(d);
  d.Click(KeyF);
  d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 7), Reads("L= 100.002m R=200.00m")) << Screen(d);
}

}  // namespace
}  // namespace varek
