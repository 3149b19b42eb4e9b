// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A screen's waits where the instrument makes the changes of its stored records asked from outside
// (the stored-traces window): only screens that hold no record's place and have no change of memory
// under way welcome them.
#include "core/Instrument.h"

namespace varek {

// Welcomes outside changes at the waits of its scope, then restores what the screen around it said.
class OutsideWelcome {
 public:
  explicit OutsideWelcome(Instrument& ins, bool welcome = true) : ins_(ins), before_(ins.OutsideChangesWelcome) {
    ins_.OutsideChangesWelcome = welcome;
  }
  ~OutsideWelcome() { ins_.OutsideChangesWelcome = before_; }
  OutsideWelcome(const OutsideWelcome&) = delete;
  OutsideWelcome& operator=(const OutsideWelcome&) = delete;

 private:
  Instrument& ins_;
  bool before_;
};

}  // namespace varek
