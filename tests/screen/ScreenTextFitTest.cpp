// SPDX-License-Identifier: GPL-3.0-or-later
// Every text row the measurement screen's menus and the mode menu's screens draw fits the 21
// characters of a display row in both languages (see support/ScreenTextFit.h): the main-menu grid,
// the menus of stored traces and of the two inputs, the mode menu, the autosearch messages and the
// compensation questions.
#include <gtest/gtest.h>

#include "line/LineModel.h"
#include "io/Display.h"
#include "io/Menus.h"
#include "core/ModeMenu.h"
#include "support/ScreenTextFit.h"
#include "support/TrainingLines.h"

namespace varek::test {
namespace {

// A list menu as the measurement screen shows it: on a cleared screen, left through its Exit item.
std::function<void(Instrument&)> MeasurementMenu(const TextPair* table, MenuLayout layout) {
  return [table, layout](Instrument& ins) {
    ClearScreen(ins);
    ListMenu(ins, table, layout);
  };
}

const std::vector<ScreenVisit>& Visits() {
  using K = std::vector<Key>;
  static const std::vector<ScreenVisit> visits = {
      {"main-menu grid, the highlight round every item", {}, [](Instrument& ins) { MainMenu(ins); },
       K{KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight,
         KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyRight, KeyF}},
      {"menu of one stored trace", {}, MeasurementMenu(menus::StoredTraceMenu, menus::StoredTraceMemoryLayout),
       K{KeyF}},
      {"menu of two traces", {}, MeasurementMenu(menus::StoredTraceMenu, menus::StoredTraceCompareLayout), K{KeyF}},
      {"menu of the two inputs", {}, MeasurementMenu(menus::InputsModeMenu, menus::InputsModeLayout), K{KeyF}},
      {"mode menu: cursors question, cursors misplaced, then input 1", {}, ModeMenu,
       K{KeyRight, KeyRight, KeyF, KeyLeft, KeyF, KeyF, KeyLeft, KeyLeft, KeyF}},
      {"mode menu: adjust compensation question answered no",
       [](Instrument& ins) {
         ins.CompensationStart = 5000;
         ins.CompensationOn = 1;
       },
       ModeMenu, K{KeyF, KeyF}},
      {"autosearch on input 1 that finds the end", {}, ModeMenu, K{KeyRight, KeyF}},
      {"autosearch on input 2 that finds no end",
       [](Instrument& ins) {
         ConnectLine(ins, test::UnpluggedLine(1));
         ins.Input = 1;
       },
       ModeMenu, K{KeyRight, KeyRight, KeyF, KeyF}},
  };
  return visits;
}

TEST(MeasurementScreenTexts, EveryRowFitsTheDisplayInBothLanguages) { ExpectEveryRowFits(Visits()); }

}  // namespace
}  // namespace varek::test
