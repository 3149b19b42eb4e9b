// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DiskFormatScreen.h"

#include "core/Instrument.h"
#include "io/Display.h"
#include "io/Keys.h"
#include "io/Menus.h"
#include "io/Text.h"
#include "settings/DefaultHeader.h"
#include "storage/Flash.h"

namespace varek {

namespace {

// The header page in memory came from a page with the signature and a usable size. Otherwise (no
// memory, an unreadable page, a wrong signature or size) its fields are nothing but zeros or
// garbage, which a format must not write under a valid signature.
bool HeaderIsSound(const Instrument& ins) {
  if (ins.MemoryOk) return true;
  switch (ins.LastMountFault) {
    case MountFault::None:  // the memory was not found: no mount ran
    case MountFault::HeaderUnreadable:
    case MountFault::BadSignature:
    case MountFault::TooFewPages:
      return false;
    default:
      return true;
  }
}

void ShowFormatFailure(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 3, TextPair{"Ошибка форматирования"_cp, "Disk formatting"});
  PutCentred(ins, 4, TextPair{"диска!"_cp, "error!"});
  WaitForF(ins, 255);
}

// The instrument has no restart of its own here: either answer returns to the service menu.
void AskReboot(Instrument& ins) {
  ClearScreen(ins);
  PutCentred(ins, 1, TextPair{"Форматирование"_cp, "Formatting is"});
  PutCentred(ins, 2, TextPair{"выполнено успешно!"_cp, "executed successfully"});
  PutCentred(ins, 3, TextPair{"Перезагрузить?"_cp, "Reboot?"});
  AskYesNo(ins);
}

}  // namespace

void DiskFormatScreen(Instrument& ins) {
  ClearScreen(ins);
  const uint8_t size = ListMenu(ins, menus::DiskSizeMenu, menus::DiskSizeLayout);
  if (size == 0) return;
  const uint8_t lastPage = size == 1 ? 127 : 255;
  if (!HeaderIsSound(ins)) LoadDefaultHeader(ins.HeaderPage);
  ins.MemoryOk = true;
  ClearScreen(ins);
  PutCentred(ins, 2, TextPair{"Подождите, идет"_cp, "Wait, proceeding"});
  PutCentred(ins, 3, TextPair{"форматирование"_cp, "formatting the"});
  PutCentred(ins, 4, TextPair{"диска..."_cp, "disk..."});
  if (FormatDisk(ins, lastPage)) {
    // The memory stays switched on for the rest of the run: every later save tries to write and
    // reports its own failure, and a second format keeps the header this one began with.
    ins.MemoryOk = true;
    ShowFormatFailure(ins);
    return;
  }
  AskReboot(ins);
}

}  // namespace varek
