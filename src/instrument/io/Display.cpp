// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Display.h"

#include <mutex>

#include "core/Instrument.h"

namespace varek {

void PutColumn(Instrument& ins, uint8_t byte) {
  Panel& panel = ins.panel;
  {
    std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
    if (ins.InvertText) byte = static_cast<uint8_t>(~byte);
    panel.DisplayRam[ins.LcdPage * 128u + ins.LcdColumn] = byte;
    panel.NotifyColumnWritten(ins.LcdPage, ins.LcdColumn);
  }
  ins.LcdColumn = static_cast<uint8_t>((ins.LcdColumn + 1) % 128);
}

void ClearScreen(Instrument& ins) {
  Panel& panel = ins.panel;
  {
    std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
    panel.DisplayRam.fill(0);
    panel.TraceWords[0].clear();
    panel.TraceWords[1].clear();
    // Every screen clears the display before it draws: the window's own texts follow its language.
    panel.ShownLanguage = ins.Language == 1 ? 1 : 0;
    panel.NotifyScreenCleared();
  }
  ins.InvertText = false;
}

}  // namespace varek
