// SPDX-License-Identifier: GPL-3.0-or-later
// Power-on: the user set or the last state recorded at shutdown, and what the shutdown records.
#include <cmath>
#include <fstream>
#include <limits>

#include "measurement/MeasurementControls.h"
#include "settings/LastState.h"
#include "settings/SettingsImage.h"
#include "storage/ParameterCapture.h"

namespace varek {
namespace {

using namespace test;  // the keys to the settings screens
using test::Driver;
using test::Reads;
using test::Row;
using test::Screen;

class PowerOn : public test::SettingsImage {
 protected:
  // A last state that differs from the user set (range 17, gain 0) in range, gain and cursors.
  static void RecordLastStateRange20(Instrument& ins) {
    StoredParameterSet& last = ins.RootPage.LastStateSet;
    last = ins.HeaderPage.UserSet;
    last.Block.Range = 20;
    last.Block.Gain = 3;
    last.Block.MeasuringCursor = 300000;
    last.Block.ZeroCursor = 16384;
    last.ActiveCursor = 1;
    ins.RootPage.LastStateExtension = ins.HeaderPage.UserSetExtension;
    ins.RootPage.ShutdownBackupSet = ins.HeaderPage.UserSet;
  }
};

TEST_F(PowerOn, ResumeFlagOrByte25ResumesTheLastStateOtherwiseTheUserSet) {
  struct Case {
    uint8_t resumeFlag, byte25;
    bool resumes;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{7, 200, true}}) {
    SCOPED_TRACE(testing::Message() << "ResumeFlag " << int(c.resumeFlag) << ", byte 25 " << int(c.byte25));
    EditImage([&](Instrument& ins) {
      RecordLastStateRange20(ins);
      ins.RootPage.ResumeFlag = c.resumeFlag;
      ins.RootPage.ResumeOverride = c.byte25;
    });
    Driver d;
    d.PowerOn();
    EXPECT_EQ(d.ins().Range, c.resumes ? 20 : 17);
    EXPECT_EQ(d.ins().Gain, c.resumes ? 3 : 0);
    EXPECT_EQ(d.ins().ActiveCursor, c.resumes ? 1 : 0);
    EXPECT_EQ(d.ins().DisplayMode, ModeLive);
    EXPECT_EQ(d.panel().HelpContext, 210);
  }
}

// The result tells the boot whether the recorded mode showed stored traces or the inputs, whichever
// set was loaded; the adjustment modes resume in the parameters from before them, the others in the
// last state.
TEST_F(PowerOn, ResultFollowsTheRecordedDisplayMode) {
  struct Case {
    uint8_t resumeFlag, mode;
    bool result;
    uint8_t range;  // 17 the user set, 20 the last state, 15 the backup from before the mode
  };
  const Case cases[] = {{0, 0, false, 17},  {0, 1, true, 17},   {0, 3, true, 17},   {0, 5, true, 17},
                        {0, 6, false, 17},  {0, 11, false, 17}, {0, 23, true, 17},  {0, 24, true, 17},
                        {0, 25, false, 17}, {1, 0, false, 20},  {1, 6, false, 15},  {1, 8, false, 15},
                        {1, 10, false, 15}, {1, 11, false, 20}, {1, 12, false, 20}, {1, 255, false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", ResumeFlag " << int(c.resumeFlag));
    EditImage([&](Instrument& ins) {
      RecordLastStateRange20(ins);
      ins.RootPage.ShutdownBackupSet.Block.Range = 15;
      ins.RootPage.ShutdownDisplayMode = c.mode;
      ins.RootPage.ResumeFlag = c.resumeFlag;
    });
    bool result = !c.result;
    Driver d;
    d.Run([&](Instrument& ins) {
      ins.MemoryOk = true;
      if (Mount(ins)) ins.MemoryOk = false;
      result = PowerOnRestore(ins, false);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(d.ins().DisplayMode, ModeLive);
    EXPECT_EQ(d.ins().Range, c.range);
    EXPECT_EQ(d.ins().SavedParameters.Block.Range, c.resumeFlag == 0 ? 0 : 15);
  }
}

TEST_F(PowerOn, AveragingOfAStoredSetIsNormalised) {
  EditImage([](Instrument& ins) {
    ins.HeaderPage.UserSet.Block.AverageRealizations = 0;
    ins.HeaderPage.UserSet.Block.AverageSamples = 0;
    ins.HeaderPage.UserSet.Block.AverageBits = 200;
  });
  Driver d;
  d.PowerOn();
  EXPECT_EQ(d.ins().AverageRealizations, 1);
  EXPECT_EQ(d.ins().AverageSamples, 1);
  EXPECT_EQ(d.ins().AverageBits, 4);
  EXPECT_EQ(d.panel().HelpContext, 210);
}

// From the measurement screen: range up three steps, gain up two, the zero cursor made active and
// moved three columns right.
void ChangeRangeGainAndCursors(Driver& d) {
  OpenMainMenuItem(d, ControlRange - 1);
  for (int i = 0; i < 3; ++i) d.Click(KeyRight);
  d.Click(KeyF);
  OpenMainMenuItem(d, ControlGain - 1);
  for (int i = 0; i < 2; ++i) d.Click(KeyRight);
  d.Click(KeyF);
  OpenMainMenuItem(d, ControlCursors - 1);
  d.Click(KeyRight);
  d.Click(KeyF);
  for (int i = 0; i < 3; ++i) d.Click(KeyRight);
}

TEST_F(PowerOn, ShutdownRecordsWhatTheNextPowerOnShowsWhenResuming) {
  StoredParameterSet before;
  std::string status;
  {
    Driver d;
    d.PowerOn();
    OpenChange(d);
    Choose(d, 4, 3);  // Power on mode
    EXPECT_EQ(Row(d, 0), "Восстанавливать");
    EXPECT_EQ(Row(d, 3), "включении?");
    AnswerNo(d);
    EXPECT_EQ(d.ins().RootPage.ResumeFlag, 1);
    Choose(d, 4, 4);
    Choose(d, 2, 2);
    ChangeRangeGainAndCursors(d);
    before = CaptureParameterSet(d.ins());
    status = Row(d, 7);
    EXPECT_EQ(before.Block.Range, 20);
    EXPECT_EQ(before.Block.Gain, 2);
    EXPECT_EQ(before.ActiveCursor, 1);
    ConfirmShutdown(d);
    EXPECT_FALSE(d.Running());
  }
  {
    Driver d;
    d.PowerOn();
    ExpectSameSet(CaptureParameterSet(d.ins()), before);
    EXPECT_EQ(Row(d, 7), status) << Screen(d);
    // Back to the user set at power-on: the answer reaches the image with the shutdown record.
    OpenChange(d);
    Choose(d, 4, 3);
    AnswerYes(d);
    Choose(d, 4, 4);
    Choose(d, 2, 2);
    ConfirmShutdown(d);
  }
  Driver d;
  d.PowerOn();
  EXPECT_EQ(d.ins().Range, 17);
  EXPECT_EQ(d.ins().Gain, 0);
  EXPECT_EQ(d.ins().ActiveCursor, 0);
}

TEST_F(PowerOn, ClosingTheWindowRecordsNothing) {
  auto image = [] {
    std::ifstream file("eeprom.bin", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string before = image();
  Driver d;
  d.PowerOn();
  ChangeRangeGainAndCursors(d);
  d.CutPower();
  EXPECT_EQ(image(), before);
}

TEST_F(PowerOn, UserItemLoadsTheUserSetEvenWhenResuming) {
  EditImage([](Instrument& ins) {
    RecordLastStateRange20(ins);
    ins.RootPage.ResumeFlag = 1;
  });
  Driver d;
  d.PowerOn();
  EXPECT_EQ(d.ins().Range, 20);
  OpenInitialParameters(d);
  Choose(d, 2, 3);
  EXPECT_EQ(Row(d, 2), "пользовательские");
  AnswerYes(d);
  EXPECT_EQ(d.panel().HelpContext, 210) << Screen(d);
  EXPECT_EQ(d.ins().Range, 17);
  EXPECT_EQ(d.ins().Gain, 0);
}

// A damaged or foreign image: each out-of-range field of a stored set alone, in the user set and
// in the last state. The instrument comes up on a working measurement screen with that field
// inside its control's range and every other field as stored.
TEST_F(PowerOn, DamagedStoredSetsBootIntoAUsableMeasurementScreen) {
  struct Case {
    const char* name;
    void (*damage)(StoredParameterSet&, SetExtension&);
    void (*expected)(StoredParameterSet&, SetExtension&);
  };
  const Case cases[] = {
      {"Range", [](auto& s, auto&) { s.Block.Range = 255; }, [](auto& s, auto&) { s.Block.Range = 24; }},
      {"Zoom", [](auto& s, auto&) { s.Block.Zoom = 255; }, [](auto& s, auto&) { s.Block.Zoom = 10; }},
      {"Gain", [](auto& s, auto&) { s.Block.Gain = 16; }, [](auto& s, auto&) { s.Block.Gain = 10; }},
      {"ActiveCursor", [](auto& s, auto&) { s.ActiveCursor = 2; }, [](auto& s, auto&) { s.ActiveCursor = 1; }},
      {"Input", [](auto& s, auto&) { s.Input = 255; }, [](auto& s, auto&) { s.Input = 1; }},
      {"Vop", [](auto& s, auto&) { s.Block.Vop = 60000; }, [](auto& s, auto&) { s.Block.Vop = 6000; }},
      {"WindowStart", [](auto& s, auto&) { s.Block.WindowStart = INT32_MIN; },
       [](auto& s, auto&) { s.Block.WindowStart = 0; }},
      {"MeasuringCursor", [](auto& s, auto&) { s.Block.MeasuringCursor = INT32_MAX; },
       [](auto& s, auto&) { s.Block.MeasuringCursor = 1 << 17; }},
      {"CompensationCoefficient",
       [](auto& s, auto&) { s.CompensationOn = 1; s.CompensationCoefficient = std::numeric_limits<float>::quiet_NaN(); },
       [](auto& s, auto&) { s.CompensationOn = 0; s.CompensationCoefficient = 0.0f; }},
      {"PulseWidthRatio", [](auto&, auto& e) { e.PulseWidthRatio = 255; }, [](auto&, auto& e) { e.PulseWidthRatio = 32; }},
      {"RightParameter", [](auto&, auto& e) { e.RightParameter = 200; }, [](auto&, auto& e) { e.RightParameter = 3; }},
  };
  for (const bool resume : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (resume ? " in the last state" : " in the user set"));
      WriteSoundImage(".", 0);
      StoredParameterSet expected;
      SetExtension expectedExtension;
      EditImage([&](Instrument& ins) {
        StoredParameterSet& set = resume ? ins.RootPage.LastStateSet : ins.HeaderPage.UserSet;
        SetExtension& extension = resume ? ins.RootPage.LastStateExtension : ins.HeaderPage.UserSetExtension;
        set = ins.HeaderPage.UserSet;
        set.Block.Gain = 5;
        set.Block.Zoom = 2;
        set.CompensationStart = 1000;
        set.CompensationCoefficient = -0.001f;
        extension = ins.HeaderPage.UserSetExtension;
        extension.AutoPulse = 0;
        ins.RootPage.ShutdownBackupSet = ins.HeaderPage.UserSet;
        ins.RootPage.ResumeFlag = resume ? 1 : 0;
        expected = set;
        expectedExtension = extension;
        c.damage(set, extension);
        c.expected(expected, expectedExtension);
      });
      Driver d;
      d.PowerOn();
      ExpectSameSet(CaptureParameterSet(d.ins()), expected);
      EXPECT_EQ(d.ins().PulseWidthRatio, expectedExtension.PulseWidthRatio);
      EXPECT_EQ(d.ins().RightParameter, expectedExtension.RightParameter);
      EXPECT_EQ(d.panel().HelpContext, 210);
      EXPECT_NE(Row(d, 7), "") << Screen(d);
      ChangeRangeGainAndCursors(d);
      EXPECT_EQ(d.panel().HelpContext, 210);
    }
  }
}

// Every byte of every stored set 0xFF, in the header page and in the root page, with the root page
// asking for the last state.
TEST_F(PowerOn, SetsOfAllOnesBootIntoAUsableMeasurementScreen) {
  uint8_t root = 0;
  {
    const Mounted image;
    root = image.b.ins.RootPageNumber;
  }
  std::fstream file("eeprom.bin", std::ios::binary | std::ios::in | std::ios::out);
  const auto fill = [&](long offset, std::size_t count) {
    file.seekp(offset);
    file << std::string(count, '\xFF');
  };
  for (const long set : {32L, 112L}) fill(set, 43 + 21 + 5);  // each set through its extension
  fill(9, 7);                                                  // the common fields
  fill(31, 1);                                                 // the language
  for (const long offset : {21L, 44L, 124L}) fill(root * 256L + offset, offset < 44 ? 14 : 69);
  file.close();
  for (const bool service : {false, true}) {
    Driver d;
    d.PowerOn(service);
    EXPECT_TRUE(d.ins().MemoryOk);
    EXPECT_EQ(d.panel().HelpContext, 210) << Screen(d);
    EXPECT_EQ(d.ins().Range, 24);
    ChangeRangeGainAndCursors(d);
    OpenMainMenuItem(d, ControlZoom - 1);
    d.Click(KeyLeft);
    d.Click(KeyF);
    OpenInitialParameters(d);
    Choose(d, 2, 0);  // the language switch still switches
    EXPECT_EQ(Row(d, 0), "НАЧАЛЬНАЯ УСТАНОВКА");
    Choose(d, 2, 1);
    Choose(d, 4, 0);
    EXPECT_THAT(Row(d, 5), Reads("[Усиление]")) << Screen(d);
  }
}

}  // namespace
}  // namespace varek
