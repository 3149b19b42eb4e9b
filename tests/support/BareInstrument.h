// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh instrument with its panel and a virtual clock, driven directly from the test's own thread:
// for operations that never wait (drawing, stepping arithmetic, key reads). Code that waits runs
// through the Driver instead.
#include "core/Instrument.h"

namespace varek::test {

struct BareInstrument {
  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
};

}  // namespace varek::test
