// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the instrument without a window: on its own thread, against a panel with a virtual clock.
// The caller plays the shell (key down and up, the 100 ms timer tick) and then settles: waits until
// the instrument is back in Yield with nothing pending. Settling is told by the instrument's own
// wait; the watchdog only turns a hang into a failure. Used by the tests and the simulator tool.
//
// The driver plays the window's frames on the virtual clock: 60 a second, six between two timer
// ticks, the first at the tick itself. A held key, which steps once per shown frame, thus makes six
// steps per tick, and settling shows the instrument the frames it waits for until the six are used;
// then it waits for the next tick. Only a held key waits for frames, so presses, clicks and the
// instrument's own sleeps keep their timing: a tick is still 100 ms after the one before.
#include <chrono>
#include <functional>
#include <memory>

#include "core/Instrument.h"
#include "core/InstrumentThread.h"
#include "core/VarekThread.h"

namespace varek {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(std::chrono::milliseconds watchdog = std::chrono::seconds(30));
  ~HeadlessDriver();  // cuts the power if the instrument still runs
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Switches the backlight on and starts the instrument's own thread and power-on sequence, as the
  // window does at its first timer tick; then settles. Returns true when it did not settle.
  bool PowerOn(bool serviceMode);
  // Runs `body` on the instrument thread instead, with the driver's own fresh instrument (which the
  // caller may prepare through ins() beforehand); then settles.
  bool Run(std::function<void(Instrument&)> body);

  // The running instrument: the power-on sequence's own after PowerOn, else the one Run uses.
  Instrument& ins();
  Panel& panel() { return panel_; }
  VirtualClock& clock() { return clock_; }

  // The shell's key events (arrow-key codes) and timer; each settles afterwards. True = failed.
  bool Down(Key key);
  bool Up(Key key);
  bool Click(Key key);      // down, settle, up, settle: no timer tick in between
  bool Tick(int n = 1);     // per tick: clock + 100 ms, hold ticks advance, wake, settle
  bool Settle();            // true when the instrument neither settled nor ended within the watchdog

  static constexpr int kFramesPerTick = 6;  // 60 frames a second
  int FramesShown() const { return framesShown_; }
  uint32_t FrameTimeSinceTick() const { return frameMs_; }  // the clock's share of the frames since the tick

  void CutPower();          // stops the instrument at its next wait, without a shutdown record
  bool Running();

 private:
  bool Started() const { return varek_ || body_; }
  void ShowFrame();

  int framesThisTick_ = 0;
  uint32_t frameMs_ = 0;  // time of the last frame since the tick
  int framesShown_ = 0;

  std::chrono::milliseconds watchdog_;
  VirtualClock clock_;
  Panel panel_{clock_};
  Instrument instrument_{panel_};
  std::unique_ptr<InstrumentThread> body_;
  std::unique_ptr<TVarekThread> varek_;
};

// The key event code the shell sends for a key (the arrow keys: 37, 40, 39).
int CodeOfKey(Key key);

}  // namespace varek
