// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's thread: owns the instrument object and runs its power-on sequence. The window
// creates it at its first timer tick; it ends after the instrument's own shutdown, or at its next wait
// when the power is cut (the window closed, the simulator ended).
#include <memory>

#include "core/Instrument.h"
#include "core/InstrumentThread.h"

namespace varek {

class TVarekThread {
 public:
  // The instrument starts when resumed; a thread created not suspended starts at once.
  TVarekThread(Panel& panel, bool createSuspended, bool serviceMode);
  ~TVarekThread();  // a power cut if the instrument still runs
  TVarekThread(const TVarekThread&) = delete;
  TVarekThread& operator=(const TVarekThread&) = delete;

  void Resume();
  void CutPower();       // stops the instrument at its next wait, without a shutdown record
  void WaitForEnd();     // waits for the instrument to end by itself
  Instrument& instrument() { return *instrument_; }

 private:
  void Execute();

  Panel& panel_;
  std::unique_ptr<Instrument> instrument_;
  InstrumentThread thread_;
  bool started_ = false;
};

}  // namespace varek
