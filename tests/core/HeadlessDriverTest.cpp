// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/HeadlessDriver.h"
#include "io/Display.h"
#include "io/Keys.h"

namespace varek {
namespace {

using namespace std::chrono_literals;

TEST(HeadlessDriver, PowerOnRunsTheInstrumentsThreadUntilThePowerIsCut) {
  HeadlessDriver driver;
  EXPECT_FALSE(driver.PowerOn(false));
  EXPECT_TRUE(driver.panel().BacklightOn);
  EXPECT_TRUE(driver.PowerOn(false));  // only once
  const uint32_t start = driver.clock().Milliseconds();
  EXPECT_FALSE(driver.Tick(3));
  EXPECT_EQ(driver.clock().Milliseconds(), start + 300u);
  driver.CutPower();
  EXPECT_FALSE(driver.Running());
  EXPECT_FALSE(driver.Settle());  // an ended instrument is settled
}

TEST(HeadlessDriver, EachEventRunsTheInstrumentUntilItYieldsAgain) {
  HeadlessDriver driver;
  std::vector<std::string> seen;
  driver.ins().Language = 1;  // prepared before it runs
  ASSERT_FALSE(driver.Run([&](Instrument& ins) {
    seen.push_back(ins.Language == 1 ? "start" : "?");
    ins.panel.Sleep(1000);
    for (;;) {
      Yield(ins);
      std::string pass = std::to_string(ins.panel.clock().Ticks100());
      if (WasPressed(ins, KeyRight)) pass += " right";
      if (IsKeyRightHeld(ins)) pass += " held";
      seen.push_back(pass);
    }
  }));
  EXPECT_EQ(driver.clock().Milliseconds(), 1000u);  // the title-screen style sleep passed at once
  ASSERT_FALSE(driver.Click(KeyRight));             // down and up both wake
  ASSERT_FALSE(driver.Down(KeyRight));
  ASSERT_FALSE(driver.Tick());
  ASSERT_FALSE(driver.Up(KeyRight));
  const std::vector<std::string> expected = {"start", "10 right held", "10", "10 right held", "11 held", "11"};
  EXPECT_EQ(seen, expected);
}

// A screen that redraws on every step of a held key: past the first second each read waits for the
// frame showing the step before. The driver shows six frames between two ticks on the virtual clock,
// then leaves the instrument waiting for the next tick, where the power cut still reaches it.
TEST(HeadlessDriver, PlaysSixFramesATickForAHeldKeyAndLeavesTheTicksOnTime) {
  HeadlessDriver driver;
  int steps = 0;
  ASSERT_FALSE(driver.Run([&](Instrument& ins) {
    for (;;) {
      if (StepKey(ins, KeyRight)) {
        ++steps;
        PutColumn(ins, 0xFF);
      } else {
        Yield(ins);
      }
    }
  }));
  ASSERT_FALSE(driver.Down(KeyRight));
  ASSERT_FALSE(driver.Tick(9));
  EXPECT_EQ(steps, 1);  // the press
  EXPECT_EQ(driver.FramesShown(), 0);
  EXPECT_EQ(driver.clock().Milliseconds(), 900u);

  ASSERT_FALSE(driver.Tick());
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(driver.FramesShown(), 6);
  EXPECT_EQ(driver.clock().Milliseconds(), 1083u);  // the sixth frame, 83 ms after the tick
  ASSERT_FALSE(driver.Tick(2));
  EXPECT_EQ(steps, 19);
  EXPECT_EQ(driver.clock().Milliseconds(), 1283u);  // each tick 100 ms after the one before

  ASSERT_FALSE(driver.Up(KeyRight));
  ASSERT_FALSE(driver.Tick(3));
  EXPECT_EQ(steps, 19);
  EXPECT_EQ(driver.FramesShown(), 18);  // the release ended the wait for the nineteenth frame

  ASSERT_FALSE(driver.Down(KeyRight));
  ASSERT_FALSE(driver.Tick(10));
  EXPECT_TRUE(driver.panel().WaitsForFrame());
  driver.CutPower();
  EXPECT_FALSE(driver.Running());
}

TEST(HeadlessDriver, WatchdogReportsAnInstrumentThatNeverWaits) {
  HeadlessDriver driver(20ms);
  EXPECT_TRUE(driver.Run([](Instrument& ins) {
    for (;;) ins.panel.CheckPower();
  }));
  driver.CutPower();
  EXPECT_FALSE(driver.Running());
}

}  // namespace
}  // namespace varek
