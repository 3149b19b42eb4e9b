// SPDX-License-Identifier: GPL-3.0-or-later
// Subtraction and comparison of traces as a person uses them: the pair menu, the stored traces it
// offers, the pairs it shows, and back.
#include "records/TracePairScreen.h"

#include <algorithm>

#include "records/RecordScreens.h"
#include "support/StoredTraces.h"

namespace varek::test {
namespace {

// Pair menu items lie on pages 2..5.
enum PairPage { Memories = 2, LiveAndMemory = 3, ExitPage = 4, Inputs = 5 };

class PairScreen : public RecordScreen {
 protected:
  PairScreen() { ins().Language = 1; }

  // A record with the factory parameters of the live trace unless `change` alters them.
  void Store(const std::string& name, uint8_t zoomStep = 0, const std::function<void(ParameterBlock&)>& change = {}) {
    TraceFixture trace{PaddedName(name), DefaultBlock(), zoomStep, {}};
    if (change) change(trace.block);
    ASSERT_FALSE(AddTraceRecord(ins(), trace));
  }

  void Open(bool subtract) {
    Start([subtract](Instrument& running) { TracePairScreen(running, subtract); });
  }

  // From the pair menu: moves the highlight to `page` and confirms.
  void Choose(int page) {
    int at = Memories;
    while (at < Inputs && Row(at).front() != '[') ++at;
    Clicks(page > at ? KeyRight : KeyLeft, std::abs(page - at));
    d.Click(KeyF);
  }
  // In a record list: the n-th record (1-based).
  void PickRecord(int n) {
    Clicks(KeyRight, n);
    d.Click(KeyF);
  }
  bool InPairMenu() { return d.panel().HelpContext.load() == 520; }
  bool RowsAre(const uint8_t* rows, uint8_t value) {
    return std::all_of(rows, rows + 128, [value](uint8_t r) { return r == value; });
  }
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
                       Case{true, ModeLive, ExitPage, "[Exit]"}, Case{false, ModeMemory, ExitPage, "[Exit]"}}) {
    Driver run;
    LoadDefaults(run.ins());
    run.ins().Language = 1;
    run.ins().DisplayMode = c.mode;
    run.Run([c](Instrument& running) { TracePairScreen(running, c.subtract); });
    EXPECT_THAT(test::Row(run, 0), Reads(c.subtract ? "SUBTRACTION" : "COMPARISON"));
    EXPECT_THAT(test::Row(run, c.page), Reads(c.item)) << test::Screen(run);
    EXPECT_EQ(run.panel().HelpContext.load(), 520);
  }
}

TEST_F(PairScreen, ExitReturns) {
  Open(false);
  d.Click(KeyF);
  EXPECT_TRUE(returned);
}

// The inputs are shown with input 1 selected; afterwards Input is what it was before, whatever the
// measurement screen left.
TEST_F(PairScreen, TheInputsPairRestoresTheInput) {
  ins().Input = 1;
  Open(true);
  Choose(Inputs);
  EXPECT_EQ(ins().DisplayMode, ModeSubtractInputs);
  EXPECT_EQ(ins().Input, 0);  // both sweeps done, input 1 selected last
  d.Click(KeyF);  // the inputs menu, on Exit
  EXPECT_EQ(d.panel().HelpContext.load(), 530);
  d.Click(KeyF);
  EXPECT_EQ(ins().DisplayMode, ModeLive);
  EXPECT_EQ(ins().Input, 1);
  EXPECT_TRUE(InPairMenu());
  EXPECT_THAT(Row(Inputs), Reads("[Input 1 - Input 2]")) << Screen();
  Choose(ExitPage);
  EXPECT_TRUE(returned);
}

TEST_F(PairScreen, AnEmptyDirectoryOffersOnlyExitInBothLists) {
  Open(true);
  for (const int page : {Memories, LiveAndMemory}) {
    Choose(page);
    EXPECT_THAT(Row(0), testing::StartsWith("[EXIT]")) << Screen();
    EXPECT_EQ(Row(1), "░");
    d.Click(KeyF);
    EXPECT_TRUE(InPairMenu()) << Screen();
  }
  EXPECT_EQ(ins().DisplayMode, ModeLive);
}

// The same record twice is accepted and subtracts to the flat line at row 28; the pair's indexes
// go into the root page, the shifts start from 0, and Exit brings the live parameters back.
TEST_F(PairScreen, TheSameRecordTwiceSubtractsToAFlatLine) {
  Store("ONE");
  Store("TWO", 0, [](ParameterBlock& b) { b.Gain = 3; });
  ins().SecondTraceShiftX = 5;
  ins().SecondTraceShiftY = -7;
  ins().Gain = 6;
  Open(true);
  Choose(Memories);
  PickRecord(2);
  PickRecord(2);
  EXPECT_EQ(ins().DisplayMode, ModeSubtractMemory) << Screen();
  EXPECT_EQ(ins().RootPage.FirstTraceIndex, 1);
  EXPECT_EQ(ins().RootPage.SecondTraceIndex, 1);
  EXPECT_EQ(ins().SecondTraceShiftX, 0);
  EXPECT_EQ(ins().SecondTraceShiftY, 0);
  EXPECT_EQ(ins().Gain, 3);  // the record's parameters are live
  EXPECT_TRUE(RowsAre(ins().TraceRows1, 28));
  EXPECT_FALSE(ins().DrawTrace2);
  for (int c = 0; c < 128; ++c) ASSERT_TRUE(d.panel().DisplayRam[3 * 128 + c] & 0x10) << c;  // row 28
  d.Click(KeyF);  // the stored-trace menu, on Exit
  d.Click(KeyF);
  EXPECT_TRUE(InPairMenu()) << Screen();
  EXPECT_EQ(ins().DisplayMode, ModeLive);
  EXPECT_EQ(ins().Gain, 6);
}

// Comparison draws the record chosen second as the first trace over the one chosen first.
TEST_F(PairScreen, ComparisonDrawsOneRecordOverTheOther) {
  Store("RAMP");
  std::vector<uint8_t> flat(128, 128);
  TraceFixture level{PaddedName("FLAT"), DefaultBlock(), 0, flat};
  ASSERT_FALSE(AddTraceRecord(ins(), level));
  Open(false);
  Choose(Memories);
  PickRecord(1);
  PickRecord(2);
  EXPECT_EQ(ins().DisplayMode, ModeCompareMemory) << Screen();
  EXPECT_TRUE(ins().DrawTrace1 && ins().DrawTrace2);
  EXPECT_TRUE(RowsAre(ins().TraceRows1, 27));            // 128: row 27
  EXPECT_EQ(ins().TraceRows2[0], 55);                    // the ramp starts at 0
  EXPECT_EQ(ins().TraceRows2[127], (255 - 127) * 7 / 32);
}

// Records that cannot be drawn together: different gains, or different zoom steps (which would
// scale the first record with the second one's step). The live parameters stay the first record's.
TEST_F(PairScreen, RecordsTakenDifferentlyAreIncomparable) {
  struct Case {
    uint8_t secondZoomStep;
    uint8_t secondGain;
  };
  Open(true);
  for (const Case c : {Case{0, 4}, Case{1, 0}, Case{2, 0}}) {
    ins().RootPage.TraceCount = 0;
    Store("FIRST");
    Store("SECOND", c.secondZoomStep, [c](ParameterBlock& b) { b.Gain = c.secondGain; });
    ins().Range = 20;
    Choose(Memories);
    PickRecord(1);
    PickRecord(2);
    EXPECT_THAT(Row(2), Reads("Incomparable")) << Screen();
    EXPECT_THAT(Row(4), Reads("parameters!"));
    d.Click(KeyF);
    EXPECT_TRUE(InPairMenu()) << Screen();
    EXPECT_EQ(ins().DisplayMode, ModeLive);
    EXPECT_EQ(ins().Range, 17);  // the first record's
  }
}

TEST_F(PairScreen, AnUnreadableRecordShowsTheReadError) {
  AddTraceEntry("BROKEN", 0);  // a record of no pages cannot be read
  Open(false);
  Choose(LiveAndMemory);
  PickRecord(1);
  EXPECT_THAT(Row(2), Reads("Read error!")) << Screen();
  d.Click(KeyF);
  EXPECT_TRUE(InPairMenu()) << Screen();
  EXPECT_EQ(ins().DisplayMode, ModeLive);
}

// The live trace against a record of the same settings: no question, subtraction at once.
TEST_F(PairScreen, TheLiveTraceAgainstAMatchingRecord) {
  Store("LIVE");
  Open(true);
  Choose(LiveAndMemory);
  PickRecord(1);
  EXPECT_EQ(ins().DisplayMode, ModeSubtractLive) << Screen();
  EXPECT_EQ(ins().RootPage.FirstTraceIndex, 0);
  EXPECT_EQ(std::string(ins().DisplayedRecordName, 14), PaddedName("LIVE"));
}

// A record of other settings: the question; no goes back to the pair menu with nothing changed,
// yes adopts the record's settings for the live sweeps.
TEST_F(PairScreen, TheLiveTraceAgainstARecordOfOtherSettingsAsks) {
  Store("GAIN5", 0, [](ParameterBlock& b) { b.Gain = 5, b.Range = 19; });
  Open(false);
  for (const bool adopt : {false, true}) {
    Choose(LiveAndMemory);
    PickRecord(1);
    EXPECT_THAT(Row(0), Reads("The device is not")) << Screen();
    EXPECT_THAT(Row(1), Reads("adjusted on memories!"));
    EXPECT_THAT(Row(3), Reads("Adjust?"));
    d.Click(adopt ? KeyLeft : KeyRight);
    d.Click(KeyF);
    if (!adopt) {
      EXPECT_TRUE(InPairMenu()) << Screen();
      EXPECT_EQ(ins().Gain, 0);
      EXPECT_EQ(ins().Range, 17);
      continue;
    }
    EXPECT_EQ(ins().DisplayMode, ModeCompareLive) << Screen();
    EXPECT_EQ(ins().Gain, 5);
    EXPECT_EQ(ins().Range, 19);
    EXPECT_TRUE(ins().DrawTrace1 && ins().DrawTrace2);
  }
}

}  // namespace
}  // namespace varek::test
