// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' hands on the instrument: the headless driver, with a hang turned into a test failure
// (an exception that ends the test with a clear message instead of one time-out after another).
//
//   Driver d;
//   d.Run([](Instrument& ins) { ... a screen ... });   // or d.PowerOn();
//   d.Click(KeyRight);
//   EXPECT_EQ(Row(d, 5), "...");
#include <functional>

#include "core/HeadlessDriver.h"

namespace varek::test {

class Driver {
 public:
  void PowerOn(bool serviceMode = false) { Check(core_.PowerOn(serviceMode), "power-on"); }
  void Run(std::function<void(Instrument&)> body) { Check(core_.Run(std::move(body)), "start"); }

  Instrument& ins() { return core_.ins(); }
  Panel& panel() { return core_.panel(); }
  VirtualClock& clock() { return core_.clock(); }
  HeadlessDriver& core() { return core_; }

  void Down(Key key) { Check(core_.Down(key), "a key down"); }
  void Up(Key key) { Check(core_.Up(key), "a key up"); }
  void Click(Key key) { Check(core_.Click(key), "a click"); }
  void Tick(int n = 1) { Check(core_.Tick(n), "a timer tick"); }
  // Holds `key` for `ticks` timer ticks, then releases it.
  void Hold(Key key, int ticks) {
    Down(key);
    Tick(ticks);
    Up(key);
  }
  void Settle() { Check(core_.Settle(), "settling"); }

  void CutPower() { core_.CutPower(); }
  bool Running() { return core_.Running(); }

 private:
  static void Check(bool failed, const char* after);

  HeadlessDriver core_;
};

}  // namespace varek::test
