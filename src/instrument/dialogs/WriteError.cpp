// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/WriteError.h"

#include <cstdint>

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Text.h"

namespace varek {

void ShowWriteError(Instrument& ins, bool failed, uint8_t code) {
  if (!failed) return;
  ClearScreen(ins);
  SetCursor(ins, 13, 2);
  if (ins.Language == 1) {
    PutFormatted(ins, "Write error:%3d", code);
  } else {
    PutFormatted(ins, "Ошибка записи:%3d"_cp, code);
  }
  // The two reasons the user can act on: the image file was replaced while the instrument ran, or
  // the memory's commit counter has reached its end (the disk tool says the same).
  if (ins.ImageReplaced) {
    PutCentred(ins, 4, {"Файл памяти заменён"_cp, "Memory file replaced"});
    PutCentred(ins, 5, {"другим файлом"_cp, "by another file"});
  } else if (ins.MemoryOk && ins.RootPage.GenerationCounter == UINT32_MAX) {
    PutCentred(ins, 4, {"Память не принимает"_cp, "The memory takes"});
    PutCentred(ins, 5, {"новых записей"_cp, "no further writes"});
  }
  WaitForF(ins, 50);
}

}  // namespace varek
