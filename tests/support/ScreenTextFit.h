// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks that every text row a screen draws fits the 21 characters of a display row, in both
// languages. A longer text runs past column 127 and wraps onto the start of its own row, over what
// is drawn there; RowWrapWatch sees every such wrap.
//
//   ExpectEveryRowFits(Visits());   // each visit: prepare, run the screen, click its keys
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Instrument.h"
#include "io/Keys.h"
#include "io/Panel.h"

namespace varek::test {

// Counts column writes that follow a write to column 127 of the same page at column 0: the text
// screens never move the cursor back to the start of the row they just filled, so each is a wrap.
class RowWrapWatch final : public PanelView {
 public:
  void ColumnWritten(uint8_t page, uint8_t column) override {
    if (column == 0 && lastColumn_ == 127 && lastPage_ == page) wraps.fetch_add(1);
    lastPage_ = page;
    lastColumn_ = column;
  }
  void ScreenCleared() override { lastColumn_ = 0xFF; }

  std::atomic<int> wraps{0};

 private:
  uint8_t lastPage_ = 0xFF;
  uint8_t lastColumn_ = 0xFF;
};

struct ScreenVisit {
  const char* name;
  std::function<void(Instrument&)> prepare;  // before the screen starts, after the defaults
  std::function<void(Instrument&)> screen;
  std::vector<Key> keys;                     // clicked one by one, reaching every page of the screen
};

// Runs each visit in each language on a fresh driven instrument with the factory parameters
// (`setUp` first, e.g. to give it a memory image), and expects no row to wrap and the last key, not
// an earlier one, to end the screen.
void ExpectEveryRowFits(const std::vector<ScreenVisit>& visits,
                        const std::function<void(Instrument&)>& setUp = {});

}  // namespace varek::test
