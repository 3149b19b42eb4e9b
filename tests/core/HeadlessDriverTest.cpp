#include <gtest/gtest.h>

#include "core/HeadlessDriver.h"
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
  ASSERT_FALSE(driver.Click(KeyRight));             // down wakes, up does not
  ASSERT_FALSE(driver.Down(KeyRight));
  ASSERT_FALSE(driver.Tick());
  ASSERT_FALSE(driver.Up(KeyRight));
  const std::vector<std::string> expected = {"start", "10 right held", "10 right held", "11 held"};
  EXPECT_EQ(seen, expected);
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
