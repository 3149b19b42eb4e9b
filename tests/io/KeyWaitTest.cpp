// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "io/Keys.h"
#include "support/Driver.h"

namespace varek {
namespace {

using test::Driver;

TEST(KeyWait, WaitForFIgnoresTheStepKeysAndLetsNoPressPileUp) {
  Driver d;
  int result = -1, leftAfter = -1, rightAfter = -1;
  d.Run([&](Instrument& ins) {
    EXPECT_EQ(WaitForF(ins, 0), 0);
    result = WaitForF(ins, 255);
    Yield(ins);
    leftAfter = WasPressed(ins, KeyLeft);
    rightAfter = WasPressed(ins, KeyRight);
    for (;;) Yield(ins);
  });
  d.Click(KeyLeft);
  d.Click(KeyRight);
  d.Tick(30);
  EXPECT_EQ(result, -1);
  d.panel().KeyDown(CodeOfKey(KeyRight));  // no settling: it may land in the same pass as KeyF
  d.Click(KeyF);
  EXPECT_EQ(result, 1);
  d.Tick();
  EXPECT_EQ(leftAfter, 0);
  EXPECT_EQ(rightAfter, 0);
}

TEST(KeyWait, HoldingKeyRightAcceleratesTheFastStep) {
  Driver d;
  std::vector<int> values;  // the value after each read; the screen reads once per wake
  d.Run([&](Instrument& ins) {
    uint8_t value = 0;
    for (;;) {
      Yield(ins);
      value = StepByKeysFast(ins, value, 0, 255);
      values.push_back(value);
    }
  });
  d.Hold(KeyRight, 30);  // the press, 3 seconds, the release
  ASSERT_EQ(values.size(), 32u);
  auto stepAt = [&](int read) { return values[read] - values[read - 1]; };
  EXPECT_EQ(values[0], 1);                               // the press
  for (int read = 1; read <= 9; ++read) EXPECT_EQ(stepAt(read), 0) << read;    // up to 1 s
  for (int read = 10; read <= 18; ++read) EXPECT_EQ(stepAt(read), 1) << read;  // from 1 s
  for (int read = 19; read <= 28; ++read) EXPECT_EQ(stepAt(read), 2) << read;  // from 2 s
  EXPECT_EQ(stepAt(29), 3);                                                     // at 3 s
  d.Tick(5);
  EXPECT_EQ(values.back(), values[30]);  // released: the release wakes the screen, but no more steps
}

}  // namespace
}  // namespace varek
