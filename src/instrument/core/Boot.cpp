#include "core/Boot.h"

#include <mutex>

#include "core/Instrument.h"
#include "io/Display.h"

namespace varek {

// Provisional until the power-on sequence is built: a blank screen that waits for the shell.
void BootSequence(Instrument& ins) {
  ClearScreen(ins);
  for (;;) ins.panel.WaitForWake();
}

void Shutdown(Instrument& ins) {
  std::lock_guard<std::recursive_mutex> guard(ins.panel.DisplayLock);
  ins.panel.BacklightOn = false;
  ClearScreen(ins);
}

}  // namespace varek
