// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Question.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Menus.h"

namespace varek {

// Puts each line one row below the last and treats any answer other than 1 as no.
bool AskQuestion(Instrument& ins, uint8_t firstRow, std::initializer_list<TextPair> lines) {
  ClearScreen(ins);
  uint8_t row = firstRow;
  for (const TextPair& line : lines) PutCentred(ins, row++, line);
  return AskYesNo(ins) == 1;
}

}  // namespace varek
