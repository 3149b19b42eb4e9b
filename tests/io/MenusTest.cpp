// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "support/BareInstrument.h"
#include "support/Driver.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Driver;
using test::Reads;
using test::Row;

// Runs a menu on the instrument thread and keeps its answer; the thread then idles.
template <typename Menu>
void RunMenu(Driver& d, std::optional<uint8_t>& answer, Menu menu) {
  d.Run([&answer, menu](Instrument& ins) {
    answer = menu(ins);
    for (;;) Yield(ins);
  });
}

// The first and last dark column of the highlight bar on a page.
std::pair<int, int> DarkSpan(Panel& panel, int page) {
  int first = -1, last = -1;
  for (int c = 0; c < 128; ++c) {
    if (panel.DisplayRam[page * 128 + c] == 0xFF) {
      if (first < 0) first = c;
      last = c;
    }
  }
  return {first, last};
}

constexpr TextPair kFourItems[4] = {menus::Exit, {"Второй"_cp, "Second"}, {"Третий"_cp, "Third"},
                                    {"Четвёртый"_cp, "Fourth"}};

TEST(ListMenu, MovesTheBarWithTheKeysAndStopsAtBothEnds) {
  Driver d;
  std::optional<uint8_t> answer;
  RunMenu(d, answer, [](Instrument& ins) { return ListMenu(ins, kFourItems, 4, 2, 1); });
  EXPECT_EQ(Row(d, 2), "Выход");
  EXPECT_EQ(Row(d, 3), "[Второй]");
  d.Click(KeyLeft);
  d.Click(KeyLeft);
  EXPECT_EQ(Row(d, 2), "[Выход]");
  EXPECT_EQ(Row(d, 3), "Второй");
  for (int i = 0; i < 5; ++i) d.Click(KeyRight);
  EXPECT_THAT(Row(d, 5), Reads("[Четвёртый]"));
  d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_EQ(answer, 2);
  EXPECT_FALSE(d.ins().InvertText);
}

// Past the first second a held key moves the bar once per shown frame (six between two ticks); at the
// end of the list it stops redrawing, so no more frames are asked for while the key stays down.
TEST(ListMenu, AHeldKeyMovesTheBarOncePerFrameAndRestsAtTheEnd) {
  Driver d;
  std::optional<uint8_t> answer;
  RunMenu(d, answer, [](Instrument& ins) { return ListMenu(ins, menus::ModeMenu, menus::ModeLayout); });
  d.Down(KeyRight);
  d.Tick(9);
  EXPECT_EQ(Row(d, 2), "[Сравнение]");  // the press only
  d.Tick();
  EXPECT_THAT(Row(d, 6), Reads("[Компенсация затухания]"));  // four frames took it to the last item
  EXPECT_EQ(d.core().FramesShown(), 5);  // the fifth showed it; the read after it had nothing to move
  d.Tick(10);
  d.Up(KeyRight);
  EXPECT_EQ(d.core().FramesShown(), 5);
  d.Click(KeyF);
  EXPECT_EQ(answer, 5);
}

TEST(ListMenu, KeyFFirstReturnsTheStartItem) {
  Driver d;
  std::optional<uint8_t> answer;
  RunMenu(d, answer, [](Instrument& ins) { return ListMenu(ins, kFourItems, 4, 2, 1); });
  d.Click(KeyF);
  EXPECT_EQ(answer, 1);
}

TEST(ListMenu, BarIsOneColumnWiderThanTheTextOnEachSide) {
  Driver d;
  std::optional<uint8_t> answer;
  RunMenu(d, answer, [](Instrument& ins) { return ListMenu(ins, kFourItems, 4, 2, 0); });
  // "Выход", 5 characters: columns 64 - 15 .. 64 + 15.
  EXPECT_EQ(DarkSpan(d.panel(), 2), std::make_pair(49, 79));
  EXPECT_EQ(DarkSpan(d.panel(), 3), std::make_pair(-1, -1));
}

TEST(MainMenu, WrapsAroundAndMovesBetweenTheColumns) {
  Driver d;
  d.ins().MainMenuItem = 0;
  std::optional<uint8_t> answer;
  RunMenu(d, answer, [](Instrument& ins) { return MainMenu(ins); });
  EXPECT_EQ(d.panel().HelpContext, 200);
  EXPECT_THAT(Row(d, 0), Reads("[Укорочение] Нач.устан."));
  d.Click(KeyLeft);  // 0 -> 15
  EXPECT_THAT(Row(d, 7), Reads("Усреднение [Выключение]"));
  EXPECT_EQ(DarkSpan(d.panel(), 7).first, 67);
  d.Click(KeyRight);  // 15 -> 0
  EXPECT_EQ(d.ins().MainMenuItem, 0);
  for (int i = 0; i < 7; ++i) d.Click(KeyRight);
  EXPECT_THAT(Row(d, 7), Reads("[Усреднение] Выключение"));
  d.Click(KeyRight);  // 7 -> 8, top of the right column
  EXPECT_THAT(Row(d, 0), Reads("Укорочение [Нач.устан.]"));
  EXPECT_EQ(DarkSpan(d.panel(), 0).first, 67);
  d.Click(KeyF);
  EXPECT_EQ(answer, 8);
  EXPECT_EQ(d.ins().MainMenuItem, 8);
}

TEST(MainMenu, KeepsItsItemAndClearsTheScreenFirst) {
  Driver d;
  d.ins().MainMenuItem = 4;
  d.ins().Language = 1;
  std::optional<uint8_t> answer;
  RunMenu(d, answer, [](Instrument& ins) {
    PutAt(ins, 100, 7, "zzz");
    return MainMenu(ins);
  });
  EXPECT_THAT(Row(d, 4), Reads("[Cursors]    Calibrate"));
  EXPECT_THAT(Row(d, 7), Reads("Averaging  Shutdown"));
  d.Click(KeyF);
  EXPECT_EQ(answer, 4);
}

// Each script is a sequence of clicks and the answer it must give.
TEST(AskYesNo, AnswersFollowTheLastStepKeyBeforeKeyF) {
  struct Case {
    std::vector<Key> keys;
    uint8_t answer;
  };
  const Case cases[] = {{{KeyF}, 0},
                        {{KeyLeft, KeyF}, 1},
                        {{KeyLeft, KeyRight, KeyF}, 0},
                        {{KeyLeft, KeyLeft, KeyF}, 1}};
  for (const Case& c : cases) {
    Driver d;
    std::optional<uint8_t> answer;
    RunMenu(d, answer, [](Instrument& ins) { return AskYesNo(ins); });
    EXPECT_EQ(Row(d, 5), "Да        [Нет]");
    for (Key key : c.keys) d.Click(key);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Row(d, 5), c.answer ? "[Да]        Нет" : "Да        [Нет]");  // the answers stay
    EXPECT_FALSE(d.ins().InvertText);
  }
}

TEST(AskYesNo, BothStepKeysPendingAreTakenOnePassEach) {
  Driver d;
  std::optional<uint8_t> answer;
  d.ins().Language = 1;
  RunMenu(d, answer, [](Instrument& ins) {
    // Both presses arrive before the first pass reads them.
    ins.panel.PressedKeys = (1u << KeyLeft) | (1u << KeyRight);
    const uint8_t a = AskYesNo(ins);
    return a;
  });
  // First pass takes KeyLeft (yes), the next the still pending KeyRight (no).
  EXPECT_EQ(Row(d, 5), "Yes       [No]");
  d.Click(KeyF);
  EXPECT_EQ(answer, 0);
}

TEST(PutAlphabetCell, DrawsSevenColumnsPerCell) {
  test::BareInstrument b;
  b.ins.InvertText = true;
  PutAlphabetCell(b.ins, 79);  // the last cell, a blank
  EXPECT_EQ(DarkSpan(b.panel, 3), std::make_pair(114, 120));
  EXPECT_EQ(b.ins.LcdColumn, 121);

  b.ins.InvertText = false;
  for (uint8_t k = 0; k < 80; ++k) PutAlphabetCell(b.ins, k);
  EXPECT_EQ(Row(b.panel, 0), "АБВГДЕЖЗИЙКЛМНОПРСТУ");
  EXPECT_THAT(Row(b.panel, 1), Reads("ФХЦЧШЩЪЫЬЭЮЯ 1234567"));
  EXPECT_THAT(Row(b.panel, 2), Reads("890-+.,x()ABCDEFGHIJ"));
  EXPECT_THAT(Row(b.panel, 3), Reads("KLMNOPQRSTUVWXYZ"));
}

}  // namespace
}  // namespace varek
