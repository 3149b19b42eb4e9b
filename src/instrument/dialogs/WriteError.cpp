#include "dialogs/WriteError.h"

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
  WaitForF(ins, 50);
}

}  // namespace varek
