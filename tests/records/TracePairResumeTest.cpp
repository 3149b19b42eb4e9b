// SPDX-License-Identifier: GPL-3.0-or-later
// Power-on re-entry of the trace pair modes recorded at shutdown.
#include "settings/ResumeLastState.h"

#include "records/RecordScreens.h"
#include "support/StoredTraces.h"

namespace varek::test {
namespace {

class PairResume : public RecordScreen {
 protected:
  PairResume() {
    ins().Language = 1;
    RootPageData& root = ins().RootPage;
    root.LastStateSet.Block = DefaultBlock();
    root.ShutdownBackupSet.Block = DefaultBlock();
    root.ShutdownBackupSet.Block.Gain = 7;  // the parameters from before the mode
    root.SecondTraceShiftX = -3;
    root.SecondTraceShiftY = 9;
  }

  void Store(const std::string& name, uint8_t zoomStep = 0) {
    ASSERT_FALSE(AddTraceRecord(ins(), TraceFixture{PaddedName(name), DefaultBlock(), zoomStep, {}}));
  }

  void Resume(uint8_t mode, uint8_t first, uint8_t second) {
    ins().RootPage.ShutdownDisplayMode = mode;
    ins().RootPage.FirstTraceIndex = first;
    ins().RootPage.SecondTraceIndex = second;
    Start([](Instrument& running) { ResumeLastState(running); });
  }

  // Leaves a stored-trace mode through its menu's Exit.
  void LeaveStoredTraceMode() {
    d.Click(KeyF);
    d.Click(KeyF);
  }
};

TEST_F(PairResume, TwoRecordsComeBackWithTheirShifts) {
  Store("A");
  Store("B");
  Resume(ModeSubtractMemory, 1, 0);
  EXPECT_EQ(ins().DisplayMode, ModeSubtractMemory) << Screen();
  EXPECT_EQ(ins().SecondTraceShiftX, -3);
  EXPECT_EQ(ins().SecondTraceShiftY, 9);
  EXPECT_EQ(ins().Gain, 0);
  LeaveStoredTraceMode();
  EXPECT_TRUE(returned);
  EXPECT_EQ(ins().DisplayMode, ModeLive);
  EXPECT_EQ(ins().Gain, 7);  // the parameters from before the mode
}

TEST_F(PairResume, TheLiveTraceAndARecordComeBackWithItsName) {
  Store("A");
  Store("LINE 7");
  Resume(ModeCompareLive, 1, 0);
  EXPECT_EQ(ins().DisplayMode, ModeCompareLive) << Screen();
  EXPECT_EQ(std::string(ins().DisplayedRecordName, 14), PaddedName("LINE 7"));
  EXPECT_EQ(ins().SecondTraceShiftY, 9);
  EXPECT_TRUE(ins().DrawTrace2);
  LeaveStoredTraceMode();
  EXPECT_TRUE(returned);
}

// Records that no longer match, also by their zoom step, or that cannot be read: the message, then
// the live trace with the parameters from before the mode.
TEST_F(PairResume, RecordsThatCannotBeShownEndInTheLiveTrace) {
  struct Case {
    uint8_t mode;
    uint8_t first, second;
    const char* message;
  };
  Store("K0");
  Store("K1", 1);
  AddTraceEntry("BROKEN", 0);
  for (const Case c : {Case{ModeCompareMemory, 0, 1, "Incomparable"}, Case{ModeSubtractMemory, 0, 2, "Read error!"},
                       Case{ModeSubtractLive, 2, 0, "Read error!"}}) {
    Driver run;
    run.ins().FileLayer = &image;
    ASSERT_FALSE(Mount(run.ins()));
    run.ins().MemoryOk = true;  // as the power-on sequence sets it after the mount
    run.ins().Language = 1;
    run.ins().RootPage.ShutdownDisplayMode = c.mode;
    run.ins().RootPage.FirstTraceIndex = c.first;
    run.ins().RootPage.SecondTraceIndex = c.second;
    run.ins().RootPage.LastStateSet.Block = DefaultBlock();
    run.ins().RootPage.ShutdownBackupSet.Block = DefaultBlock();
    run.ins().RootPage.ShutdownBackupSet.Block.Gain = 7;
    run.ins().TraceDirectory[2] = ins().TraceDirectory[2];
    run.ins().RootPage.TraceCount = 3;
    bool ended = false;
    run.Run([&ended](Instrument& running) {
      ResumeLastState(running);
      ended = true;
      for (;;) Yield(running);
    });
    EXPECT_THAT(test::Row(run, 2), Reads(c.message)) << test::Screen(run);
    run.Click(KeyF);
    EXPECT_TRUE(ended) << c.message;
    EXPECT_EQ(run.ins().DisplayMode, ModeLive);
    EXPECT_EQ(run.ins().Gain, 7);
  }
}

TEST_F(PairResume, TheInputsComeBack) {
  Resume(ModeCompareInputs, 0, 0);
  EXPECT_EQ(ins().DisplayMode, ModeCompareInputs);
  EXPECT_EQ(d.panel().HelpContext.load(), 210);
  d.Click(KeyF);  // the inputs menu, on Exit
  d.Click(KeyF);
  EXPECT_TRUE(returned);
  EXPECT_EQ(ins().DisplayMode, ModeLive);
}

}  // namespace
}  // namespace varek::test
