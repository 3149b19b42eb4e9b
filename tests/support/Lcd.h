// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the display in tests, as a person looking at it would:
//
//   EXPECT_THAT(Row(d, 5), Reads("[Выход]"));   // row 5 shows Выход highlighted
//   EXPECT_EQ(Row(d, 0), "Memory");             // exact, when no look-alike letters are involved
//
// Row conventions (inverted text in [ ], gaps as spaces, special glyphs as symbols, look-alike
// letters) are those of io/LcdReader.h. Reads() compares after FoldAlike on both sides; add
// `<< Screen(d)` to an expectation to see the whole display when it fails.
#include <gmock/gmock.h>

#include <string>

#include "core/Instrument.h"
#include "io/LcdReader.h"
#include "support/Driver.h"

namespace varek::test {

std::string Row(Panel& panel, int page);
inline std::string Row(Instrument& ins, int page) { return Row(ins.panel, page); }
inline std::string Row(Driver& driver, int page) { return Row(driver.panel(), page); }

// All eight rows, one per line, each prefixed with its page number: for failure messages.
std::string Screen(Panel& panel);
inline std::string Screen(Instrument& ins) { return Screen(ins.panel); }
inline std::string Screen(Driver& driver) { return Screen(driver.panel()); }

// The display as '#'/'.' art, 64 lines.
std::string Art(Panel& panel);

// Writes the display as a PNG into the tests' temporary folder (for looking at a failure); returns
// the path.
std::string SavePng(Panel& panel, const std::string& name);

MATCHER_P(Reads, expected, "reads \"" + std::string(expected) + "\"") {
  return FoldAlike(arg) == FoldAlike(expected);
}

}  // namespace varek::test
