// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/VarekThread.h"

#include "core/Boot.h"

namespace varek {

// Builds the instrument before the thread whose body uses it, starts that thread at most once, and
// cuts the power on destruction.
TVarekThread::TVarekThread(Panel& panel, bool createSuspended, bool serviceMode)
    : panel_(panel),
      instrument_(std::make_unique<Instrument>(panel, serviceMode)),
      thread_(panel, [this] { Execute(); }) {
  if (!createSuspended) Resume();
}

TVarekThread::~TVarekThread() { CutPower(); }

void TVarekThread::Resume() {
  if (started_) return;
  started_ = true;
  thread_.Start();
}

void TVarekThread::CutPower() { thread_.CutPower(); }

void TVarekThread::WaitForEnd() { thread_.Join(); }

void TVarekThread::Execute() {
  BootSequence(*instrument_);
  // Reached only when BootSequence returns normally, and set from the instrument's thread.
  panel_.StopRequest = true;
}

}  // namespace varek
