// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Keys.h"

#include <algorithm>
#include <mutex>

#include "core/Instrument.h"

namespace varek {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

uint8_t Bit(uint8_t key) { return static_cast<uint8_t>(1u << key); }

// Takes one pending press of `key` (DisplayLock held); its bit stays set while more are pending.
bool TakePress(Panel& panel, uint8_t key) {
  if (!(panel.PressedKeys & Bit(key))) return false;
  if (panel.PressCount[key] > 1) {
    --panel.PressCount[key];
  } else {
    panel.PressCount[key] = 0;
    panel.PressedKeys &= static_cast<uint8_t>(~Bit(key));
  }
  return true;
}

// One read of a step key: a pending press gives 1, whether or not its key is still down (a tap that
// went down and up between two reads is still one step); a key held past 10 ticks gives `held`,
// computed from the hold ticks of the moment. A repeat waits until the view has shown what the
// screen drew for the previous step, so a held key steps once per shown frame; any key change or the
// frame ends the wait.
template <typename Held>
uint8_t ReadStep(Panel& panel, uint8_t key, Held held) {
  const uint8_t bit = Bit(key);
  for (;;) {
    {
      Guard guard(panel.DisplayLock);
      if (TakePress(panel, key)) return 1;
      if (!(panel.HeldKeys & bit)) return 0;
      if (panel.HoldTicks[key] <= 10 || (panel.RepeatPaused & bit)) return 0;
      if (!panel.FramePending()) return held(panel.HoldTicks[key]);
    }
    panel.WaitForFrame();
  }
}

// `index` moved by `step` within 0..count - 1, wrapping at both ends; sets Changed when it moved.
uint8_t Cycle(Instrument& ins, uint8_t index, int step, uint8_t count) {
  if (count == 0) return index;
  const auto next = static_cast<uint8_t>(((index + step) % count + count) % count);
  if (next != index) ins.Changed = true;
  return next;
}

}  // namespace

uint8_t WasPressed(Instrument& ins, uint8_t key) {
  Panel& panel = ins.panel;
  Guard guard(panel.DisplayLock);
  return TakePress(panel, key) ? 1 : 0;
}

uint8_t StepKey(Instrument& ins, uint8_t key) {
  return ReadStep(ins.panel, key, [](int16_t) { return uint8_t{1}; });
}

uint8_t StepCount(Instrument& ins, uint8_t key) {
  return ReadStep(ins.panel, key, [](int16_t ticks) { return static_cast<uint8_t>(ticks / 10); });
}

bool IsKeyLeftHeld(Instrument& ins) {
  Guard guard(ins.panel.DisplayLock);
  return ins.panel.KeyLeftDown;
}

bool IsKeyRightHeld(Instrument& ins) {
  Guard guard(ins.panel.DisplayLock);
  return ins.panel.KeyRightDown;
}

bool ChordJoinedWithinTick(Instrument& ins) {
  Panel& panel = ins.panel;
  Guard guard(panel.DisplayLock);
  if (!(panel.KeyLeftDown && panel.KeyRightDown)) return false;
  const int16_t first = std::max(panel.HoldTicks[KeyLeft], panel.HoldTicks[KeyRight]);
  return first <= 2;
}

bool IsChordHeld(Instrument& ins) {
  Panel& panel = ins.panel;
  for (;;) {
    {
      Guard guard(panel.DisplayLock);
      if (!(panel.KeyLeftDown && panel.KeyRightDown)) return false;
      if (!panel.FramePending()) return true;
    }
    panel.WaitForFrame();
  }
}

uint16_t StepValue(Instrument& ins, uint16_t value, int16_t step, uint16_t low, uint16_t high) {
  auto next = static_cast<uint16_t>(value + step);
  if (step > 0) {
    if (next < value || next > high) next = high;
  } else if (next > value || next < low) {
    next = low;
  }
  if (next != value) ins.Changed = true;
  return next;
}

uint8_t StepByKeys(Instrument& ins, uint8_t value, uint8_t low, uint8_t high) {
  const int up = StepKey(ins, KeyRight);
  const int step = up - StepKey(ins, KeyLeft);
  return static_cast<uint8_t>(StepValue(ins, value, static_cast<int16_t>(step), low, high));
}

uint8_t StepByKeysFast(Instrument& ins, uint8_t value, uint8_t low, uint8_t high) {
  const int up = StepCount(ins, KeyRight);
  const int step = up - StepCount(ins, KeyLeft);
  return static_cast<uint8_t>(StepValue(ins, value, static_cast<int16_t>(step), low, high));
}

int8_t StepSigned(Instrument& ins, int8_t value, int16_t step) {
  const uint16_t biased = StepValue(ins, static_cast<uint16_t>(value + 128), step, 0, 255);
  return static_cast<int8_t>(biased - 128);
}

uint8_t StepCyclic(Instrument& ins, uint8_t index, uint8_t count) {
  const int up = StepKey(ins, KeyRight);
  return Cycle(ins, index, up - StepKey(ins, KeyLeft), count);
}

uint8_t StepCyclicByPresses(Instrument& ins, uint8_t index, uint8_t count) {
  const int up = WasPressed(ins, KeyRight);
  return Cycle(ins, index, up - WasPressed(ins, KeyLeft), count);
}

void Yield(Instrument& ins) {
  // Changes asked from outside before the wait and during it, both made where the screen lets them.
  if (ins.OutsideChangesWelcome && ins.MakeOutsideChanges) ins.MakeOutsideChanges(ins);
  ins.panel.WaitForWake();
  if (ins.OutsideChangesWelcome && ins.MakeOutsideChanges) ins.MakeOutsideChanges(ins);
}

uint8_t WaitForF(Instrument& ins, uint8_t ticks) {
  ins.RepeatCountdown = ticks;
  while (ins.RepeatCountdown != 0) {
    Yield(ins);
    while (WasPressed(ins, KeyLeft) || WasPressed(ins, KeyRight)) {
    }
    if (WasPressed(ins, KeyF)) return 1;
  }
  return 0;
}

void SetHelpContext(Instrument& ins, int32_t topic) {
  Guard guard(ins.panel.DisplayLock);
  ins.panel.HelpContext = topic;
}

}  // namespace varek
