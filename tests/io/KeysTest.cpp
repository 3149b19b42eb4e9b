// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/Keys.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

using test::BareInstrument;

// Checks how key presses and hold time become steps of a value. Each test gets its own panel and
// instrument, plays the keyboard through Press, Release and Ticks, and calls the read functions
// directly. A press stays pending until a read takes it; after that a key that stays down steps
// again only through its hold counter, so the order of presses, ticks and reads decides the
// result. Changed reports whether a value really moved.
struct KeyReading : ::testing::Test, BareInstrument {
  void Press(Key key) { panel.KeyDown(key == KeyLeft ? KeyCodeLeft : key == KeyRight ? KeyCodeDown : KeyCodeRight); }
  void Release(Key key) { panel.KeyUp(key == KeyLeft ? KeyCodeLeft : key == KeyRight ? KeyCodeDown : KeyCodeRight); }
  void Tap(Key key) { Press(key), Release(key); }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) panel.AdvanceHoldTicks();
  }
};

TEST_F(KeyReading, StepValueEnforcesOnlyTheBoundInTheStepsDirection) {
  struct Case { uint16_t value; int16_t step; uint16_t low, high, result; bool changed; };
  // A step above zero is checked against high alone, zero or below against low alone. So 3 by 1
  // with low 5 gives 4, and 12 by -1 with high 9 gives 11, while 300 by 10 is cut to 255. The sum
  // does not wrap: 100 by -200 gives 0.
  const Case cases[] = {
      {300, 10, 0, 255, 255, true},  {300, 0, 0, 255, 300, false}, {3, 0, 5, 255, 5, true},
      {3, 1, 5, 255, 4, true},       {0, -1, 0, 9, 0, false},      {65535, 1, 0, 65535, 65535, false},
      {5, 1, 0, 9, 6, true},         {9, 1, 0, 9, 9, false},       {12, -1, 0, 9, 11, true},
      {2, -5, 1, 9, 1, true},        {100, -200, 0, 500, 0, true}};
  for (const Case& c : cases) {
    // Cleared so that the flag read below can only come from this call.
    ins.Changed = false;
    EXPECT_EQ(StepValue(ins, c.value, c.step, c.low, c.high), c.result) << c.value << " by " << c.step;
    EXPECT_EQ(ins.Changed, c.changed) << c.value << " by " << c.step;
  }
}

TEST_F(KeyReading, SignedAndCyclicStepping) {
  const std::tuple<int8_t, int16_t, int8_t> signedCases[] = {
      {127, 1, 127}, {-128, -1, -128}, {-1, 1, 0}, {0, -3, -3}, {120, 20, 127}, {-120, -20, -128}};
  for (const auto& [value, step, result] : signedCases) EXPECT_EQ(StepSigned(ins, value, step), result);

  Press(KeyLeft);
  EXPECT_EQ(StepCyclic(ins, 0, 16), 15);
  Release(KeyLeft);
  Press(KeyRight);
  EXPECT_EQ(StepCyclic(ins, 15, 16), 0);
  ins.Changed = false;
  EXPECT_EQ(StepCyclic(ins, 7, 16), 7);  // still held, no new press, not yet repeating
  EXPECT_FALSE(ins.Changed);
}

TEST_F(KeyReading, StepByKeysTakesOnePressOnceAndBothKeysCancel) {
  Press(KeyRight);
  EXPECT_EQ(StepByKeys(ins, 5, 0, 9), 6);
  EXPECT_TRUE(ins.Changed);
  ins.Changed = false;
  EXPECT_EQ(StepByKeys(ins, 6, 0, 9), 6);
  EXPECT_FALSE(ins.Changed);
  Release(KeyRight);

  Press(KeyRight);
  // The press is taken at the upper bound, but the value stays, so Changed stays false.
  EXPECT_EQ(StepByKeys(ins, 9, 0, 9), 9);
  EXPECT_FALSE(ins.Changed);
  Release(KeyRight);

  Press(KeyLeft);
  EXPECT_EQ(StepByKeys(ins, 0, 0, 9), 0);
  Release(KeyLeft);

  Press(KeyLeft);
  Press(KeyRight);
  EXPECT_EQ(StepByKeys(ins, 4, 0, 9), 4);
  EXPECT_TRUE(IsKeyLeftHeld(ins));
  EXPECT_TRUE(IsKeyRightHeld(ins));
}

// A tap that went down and up before the screen read it is still a press: one step (or one
// WasPressed), never a repeat.
TEST_F(KeyReading, ATapReleasedBeforeTheReadStillGivesItsOneStep) {
  Tap(KeyRight);
  EXPECT_EQ(StepKey(ins, KeyRight), 1);
  EXPECT_EQ(StepKey(ins, KeyRight), 0);
  EXPECT_EQ(WasPressed(ins, KeyRight), 0);  // the step read consumed it
  Tap(KeyLeft);
  EXPECT_EQ(StepCount(ins, KeyLeft), 1);
  Tap(KeyRight);
  Tap(KeyLeft);
  EXPECT_EQ(StepCyclic(ins, 5, 10), 5);  // one step each way
  Tap(KeyRight);
  EXPECT_EQ(WasPressed(ins, KeyRight), 1);
  EXPECT_EQ(WasPressed(ins, KeyRight), 0);
  // Two taps before the read are two steps.
  Tap(KeyRight);
  // The second press must not merge into the first; each read takes one.
  Tap(KeyRight);
  EXPECT_EQ(StepKey(ins, KeyRight), 1);
  EXPECT_EQ(StepKey(ins, KeyRight), 1);
  EXPECT_EQ(StepKey(ins, KeyRight), 0);
}

TEST_F(KeyReading, HoldRepeatsFromTheTenthTickAndAcceleratesByTenths) {
  Press(KeyRight);
  // Reads once per tick: hold ticks 1 (the press), 2, 3, ...
  std::vector<int> steps, counts;
  for (int hold = 1; hold <= 31; ++hold) {
    steps.push_back(StepKey(ins, KeyRight));
    // StepKey has taken the press, so StepCount joins at hold tick 2 and counts[0] belongs to that
    // tick.
    if (hold > 1) counts.push_back(StepCount(ins, KeyRight));
    Ticks(1);
  }
  for (int hold = 1; hold <= 31; ++hold)
    EXPECT_EQ(steps[hold - 1], hold == 1 || hold > 10 ? 1 : 0) << "hold " << hold;
  // Whole tens set the count, 2 at tick 20 and 3 at tick 31, yet tick 10 itself still gives 0.
  for (int hold = 2; hold <= 31; ++hold)
    EXPECT_EQ(counts[hold - 2], hold > 10 ? hold / 10 : 0) << "hold " << hold;

  Ticks(255 - 32);  // hold ticks 255, then 0 after a full turn
  EXPECT_EQ(panel.HoldTicks[KeyRight], 255);
  EXPECT_EQ(StepCount(ins, KeyRight), 25);
  Ticks(1);
  // The key is still down, but a counter of 0 gives no steps.
  EXPECT_EQ(StepCount(ins, KeyRight), 0);
}

TEST_F(KeyReading, HelpTopicIsShared) {
  SetHelpContext(ins, 4711);
  EXPECT_EQ(panel.HelpContext, 4711);
}

}  // namespace
}  // namespace varek
