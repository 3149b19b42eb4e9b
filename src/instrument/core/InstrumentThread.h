// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread layer: runs an instrument body on its own thread at the lowest priority. Cutting the
// power stops the body at its next wait (Yield, a sleep, a power check in a long loop): the PowerCut
// raised there unwinds it, so it never stops in the middle of a file write and leaves no record.
#include <functional>
#include <thread>

#include "io/Panel.h"

namespace varek {

class InstrumentThread {
 public:
  InstrumentThread(Panel& panel, std::function<void()> body);
  ~InstrumentThread();  // cuts the power and joins if still running
  InstrumentThread(const InstrumentThread&) = delete;
  InstrumentThread& operator=(const InstrumentThread&) = delete;

  void Start();
  void CutPower();  // stops the body at its next wait and joins the thread
  void Join();      // waits for the body to end by itself

 private:
  Panel& panel_;
  std::function<void()> body_;
  std::thread thread_;
};

}  // namespace varek
