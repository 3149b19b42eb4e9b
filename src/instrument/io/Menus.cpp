// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Menus.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"

namespace varek {

// Runs the modal choices, a centred list, a two-column grid and a yes/no question, and places
// single alphabet cells. Each loop either redraws or waits in Yield, then reads the keys. The two
// menus share the redraw flag Changed and set it on entry to force a first drawing; the question
// keeps a local flag instead.
uint8_t ListMenu(Instrument& ins, const TextPair* table, uint8_t n, uint8_t first, uint8_t start,
                 void (*title)(Instrument&)) {
  ins.Changed = true;
  // The caller has just drawn the title, so a change flagged earlier must not draw it again.
  if (title != nullptr) ins.StoredChangedOutside = false;
  uint8_t selected = start;
  for (;;) {
    if (title != nullptr && ins.StoredChangedOutside) {
      ins.StoredChangedOutside = false;
      title(ins);
      ins.Changed = true;
    }
    if (ins.Changed) {
      for (uint8_t i = 0; i < n; ++i) {
        ins.InvertText = i == selected;
        PutCentred(ins, static_cast<uint8_t>(first + i), table[i]);
        PutColumn(ins, 0);  // the bar reaches one column past the text, as before it
      }
      ins.Changed = false;
    } else {
      Yield(ins);
    }
    // n must be at least 1: for 0 the upper limit would wrap to 255.
    selected = StepByKeys(ins, selected, 0, static_cast<uint8_t>(n - 1));
    if (WasPressed(ins, KeyF)) {
      // The last item drawn may have left inversion on, which would carry over to the caller's
      // next text.
      ins.InvertText = false;
      return selected;
    }
  }
}

uint8_t ListMenu(Instrument& ins, const TextPair* table, MenuLayout layout, void (*title)(Instrument&)) {
  return ListMenu(ins, table, layout.Shown, layout.First, layout.Start, title);
}

uint8_t MainMenu(Instrument& ins) {
  SetHelpContext(ins, 200);
  ClearScreen(ins);
  ins.Changed = true;
  for (;;) {
    if (ins.Changed) {
      for (uint8_t i = 0; i < 16; ++i) {
        ins.InvertText = i == ins.MainMenuItem;
        // Items 0 to 7 fill the left half and 8 to 15 the right: item 9 lands at column 67, page
        // 1.
        PutAt(ins, static_cast<uint8_t>(i / 8 * 67), i % 8, menus::MainMenu[i]);
        PutColumn(ins, 0);
      }
      ins.Changed = false;
    } else {
      Yield(ins);
    }
    ins.MainMenuItem = StepCyclic(ins, ins.MainMenuItem, 16);
    if (WasPressed(ins, KeyF)) return ins.MainMenuItem;
  }
}

uint8_t AskYesNo(Instrument& ins) {
  static constexpr TextPair kYes{" Да "_cp, " Yes "};
  static constexpr TextPair kNo{" Нет "_cp, " No "};
  uint8_t answer = 0;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      ins.InvertText = answer == 1;
      PutAt(ins, 20, 5, kYes);
      ins.InvertText = answer == 0;
      PutAt(ins, 81, 5, kNo);
    } else {
      Yield(ins);
    }
    ins.InvertText = false;
    // A press of either step key redraws both answers, even when the answer stays.
    redraw = true;
    if (WasPressed(ins, KeyLeft)) {
      answer = 1;
    } else if (WasPressed(ins, KeyRight)) {
      answer = 0;
    } else {
      redraw = false;
    }
    if (WasPressed(ins, KeyF)) return answer;
  }
}

void PutAlphabetCell(Instrument& ins, uint8_t k) {
  SetCursor(ins, static_cast<uint8_t>(k % 20 * 6), k / 20);
  PutChar(ins, NameAlphabet[k]);
  // Cells start six columns apart, so this seventh column is also the first one of the cell to the
  // right.
  PutColumn(ins, 0);
}

}  // namespace varek
