// Subtraction and comparison of traces as a person uses them: the pair menu, the pairs it shows,
// and back.
#include <gtest/gtest.h>

#include <functional>

#include "measurement/Parameters.h"
#include "records/TracePairScreen.h"
#include "settings/Defaults.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;

// Pair menu items lie on pages 2..5.
enum Pair { Memories = 2, LiveAndMemory = 3, Exit = 4, Inputs = 5 };

class PairScreen : public testing::Test {
 protected:
  void Start(bool subtract, const std::function<void(Instrument&)>& prepare = {}) {
    LoadDefaults(d.ins());
    SetRangeLimits(d.ins());
    if (prepare) prepare(d.ins());
    d.Run([subtract](Instrument& running) {
      TracePairScreen(running, subtract);
      running.ExitRequest = true;  // tells the test the screen returned
    });
  }
  bool Returned() { return d.ins().ExitRequest; }
  test::Driver d;
};

TEST_F(PairScreen, OpensOnThePairOfTheCurrentMode) {
  struct Case {
    bool subtract;
    uint8_t mode;
    int page;
    const char* item;
  };
  for (const Case c : {Case{true, ModeSubtractLive, LiveAndMemory, "[Input - Memory]"},
                       Case{true, ModeCompareLive, LiveAndMemory, "[Input - Memory]"},
                       Case{false, ModeCompareMemory, Memories, "[Memory and Memory]"},
                       Case{false, ModeSubtractInputs, Inputs, "[Input 1 and Input 2]"},
                       Case{true, ModeLive, Exit, "[Exit]"}, Case{false, ModeMemory, Exit, "[Exit]"}}) {
    test::Driver run;
    LoadDefaults(run.ins());
    run.ins().Language = 1;
    run.ins().DisplayMode = c.mode;
    run.Run([c](Instrument& running) { TracePairScreen(running, c.subtract); });
    EXPECT_THAT(Row(run, 0), Reads(c.subtract ? "SUBTRACTION" : "COMPARISON"));
    EXPECT_THAT(Row(run, c.page), Reads(c.item)) << Screen(run);
    EXPECT_EQ(run.panel().HelpContext.load(), 520);
  }
}

// The inputs are compared with input 1 selected; afterwards Input is what it was before, whatever
// the measurement screen left.
TEST_F(PairScreen, TheInputsPairRestoresTheInput) {
  for (const bool subtract : {false, true}) {
    test::Driver run;
    LoadDefaults(run.ins());
    SetRangeLimits(run.ins());
    run.ins().Input = 1;
    run.Run([subtract](Instrument& running) { TracePairScreen(running, subtract); });
    run.Click(KeyRight);  // from Exit to the inputs
    run.Click(KeyF);
    EXPECT_EQ(run.ins().DisplayMode, subtract ? ModeSubtractInputs : ModeCompareInputs);
    EXPECT_EQ(run.ins().Input, 0);  // both sweeps done, input 1 selected last
    run.Click(KeyF);  // the inputs menu, on Exit
    EXPECT_EQ(run.panel().HelpContext.load(), 530);
    run.Click(KeyF);
    EXPECT_EQ(run.ins().DisplayMode, ModeLive);
    EXPECT_EQ(run.ins().Input, 1);
    // Back in the pair menu, with the inputs still chosen.
    EXPECT_EQ(run.panel().HelpContext.load(), 520);
    EXPECT_EQ(Row(run, Inputs).front(), '[') << Screen(run);
  }
}

TEST_F(PairScreen, ExitReturns) {
  Start(false);
  d.Click(KeyF);
  EXPECT_TRUE(Returned());
}

}  // namespace
}  // namespace varek
