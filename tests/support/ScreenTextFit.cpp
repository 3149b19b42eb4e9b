// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScreenTextFit.h"

#include <gtest/gtest.h>

#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/Driver.h"
#include "support/Lcd.h"

namespace varek::test {

// Walks each visit's screen key by key, in both languages, with a RowWrapWatch on the panel
// counting wraps. Every combination gets its own Driver, so no state carries over.
void ExpectEveryRowFits(const std::vector<ScreenVisit>& visits, const std::function<void(Instrument&)>& setUp) {
  for (const ScreenVisit& visit : visits) {
    for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
      Driver d;
      RowWrapWatch watch;
      d.panel().SetView(&watch);
      Instrument& ins = d.ins();
      if (setUp) setUp(ins);
      LoadDefaults(ins);
      SetRangeLimits(ins);
      // Set after LoadDefaults, so that the defaults cannot replace the language under test.
      ins.Language = language;
      if (visit.prepare) visit.prepare(ins);
      d.Run(visit.screen);
      // The screen must end on the last key exactly: ending sooner means a key path skipped pages.
      for (size_t k = 0; k < visit.keys.size(); ++k) {
        // Checked before each click, so an early end is reported with the key it happened at.
        if (!d.Running()) {
          ADD_FAILURE() << visit.name << ", language " << int(language) << ": the screen ended before key " << k;
          break;
        }
        d.Click(visit.keys[k]);
      }
      EXPECT_FALSE(d.Running()) << visit.name << ", language " << int(language)
                                << ": the keys did not walk the whole screen\n"
                                << Screen(d);
      EXPECT_EQ(watch.wraps.load(), 0) << visit.name << ", language " << int(language);
      // The watch is declared after the driver and destroyed before it, so the panel must let go
      // of it first.
      d.panel().SetView(nullptr);
    }
  }
}

}  // namespace varek::test
