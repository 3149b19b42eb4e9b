// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's "Mode" as a person uses it: the inputs, the autosearch of the line's end and the
// attenuation compensation, from the measurement screen and back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "line/LineFile.h"
#include "line/LineModel.h"
#include "measurement/Acquisition.h"
#include "measurement/MeasurementLoop.h"
#include "core/ModeMenu.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/Lcd.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;

// The mode menu's items lie on pages 1..6.
constexpr int kItemPage = 1;
enum Item { Subtraction, Comparison, Input2, Input1, AutosearchItem, Compensation };

class ModeMenuScreen : public testing::Test {
 protected:
  // The factory line on the measurement screen, prepared by `prepare`, in Russian.
  void Start(const std::function<void(Instrument&)>& prepare = {}) {
    Instrument& ins = d.ins();
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ins.MainMenuItem = 4;
    if (prepare) prepare(ins);
    d.Run([](Instrument& running) { MeasurementLoop(running); });
  }

  // From the measurement screen: the main menu (it opens on the item chosen last), then "Режим".
  void OpenModeMenu() {
    d.Click(KeyF);
    Clicks(KeyRight, (10 - ins().MainMenuItem + 16) % 16);
    d.Click(KeyF);
  }

  // Moves the highlight from `from` to `to` and confirms.
  void Choose(int from, int to) {
    Clicks(to > from ? KeyRight : KeyLeft, std::abs(to - from));
    d.Click(KeyF);
  }

  void Answer(bool yes) {
    d.Click(yes ? KeyLeft : KeyRight);
    d.Click(KeyF);
  }

  void Clicks(Key key, int n) {
    for (int i = 0; i < n; ++i) d.Click(key);
  }

  bool OnMeasurementScreen() { return d.panel().HelpContext.load() == 210; }

  Instrument& ins() { return d.ins(); }

  test::Driver d;
};

TEST_F(ModeMenuScreen, OpensOnTheItemThatShowsTheCurrentState) {
  struct Case {
    uint8_t mode, compensation, input;
    int item;
  };
  for (const Case c : {Case{ModeLive, 0, 0, Input1}, Case{ModeLive, 0, 1, Input2}, Case{ModeLive, 1, 1, Compensation},
                       Case{ModeMemory, 1, 1, Input1}}) {
    test::Driver menu;
    LoadDefaults(menu.ins());
    menu.ins().DisplayMode = c.mode;
    menu.ins().CompensationOn = c.compensation;
    menu.ins().Input = c.input;
    menu.Run([](Instrument& running) { ModeMenu(running); });
    EXPECT_EQ(menu.panel().HelpContext.load(), 510);
    for (int item = Subtraction; item <= Compensation; ++item) {
      const std::string row = Row(menu, kItemPage + item);
      EXPECT_EQ(row.front() == '[', item == c.item) << Screen(menu);
    }
  }
}

TEST_F(ModeMenuScreen, ChoosingAnInputSelectsItAndSwitchesTheCompensationOff) {
  Start([](Instrument& ins) { ins.CompensationOn = 1, ins.CompensationStart = 5000; });
  OpenModeMenu();
  Choose(Compensation, Input2);
  EXPECT_TRUE(OnMeasurementScreen()) << Screen(d);
  EXPECT_EQ(ins().Input, 1);
  EXPECT_EQ(ins().CompensationOn, 0);
  ins().CompensationOn = 1;
  OpenModeMenu();
  Choose(Compensation, Input1);
  EXPECT_EQ(ins().Input, 0);
  EXPECT_EQ(ins().CompensationOn, 0);
  EXPECT_EQ(ins().CompensationStart, 5000);  // kept for the next time it is switched on
}

// Found positions and ranges on the factory line, whose events the pulse front moves along the
// positions: the cursor lands on the last quiet column before the end (line time 200000).
TEST_F(ModeMenuScreen, AutosearchSetsTheRangeAndPutsTheCursorOnTheEnd) {
  struct Case {
    uint16_t front;
    int32_t position;
    uint8_t range;
    const char* status;
  };
  for (const Case c : {Case{48079, 151552, 18, "D=400.01м"}, Case{20000, 178176, 18, "D=400.01м"},
                       Case{65000, 133120, 18, "D=400.01м"}}) {
    test::Driver run;
    LoadDefaults(run.ins());
    SetRangeLimits(run.ins());
    run.ins().MainMenuItem = 10;
    run.ins().PulseFront = c.front;
    run.ins().ActiveCursor = 1;
    run.ins().Gain = 5;
    run.Run([](Instrument& running) { MeasurementLoop(running); });
    run.Click(KeyF);
    run.Click(KeyF);
    run.Click(KeyRight);
    run.Click(KeyF);
    Instrument& found = run.ins();
    EXPECT_EQ(found.MeasuringCursor, c.position) << c.front;
    EXPECT_EQ(found.Range, c.range) << c.front;
    EXPECT_EQ(found.ZeroCursor, 0);
    EXPECT_EQ(found.ActiveCursor, 0);
    EXPECT_EQ(found.WindowStart, 0);
    EXPECT_EQ(found.Zoom, 0);
    EXPECT_EQ(found.AutoPulse, 1);
    EXPECT_EQ(found.CursorUpperLimit, 1 << c.range);
    // The measuring cursor is drawn in its column, and the status line shows the new range.
    EXPECT_EQ(found.CursorColumn[0], c.position >> (c.range - 7)) << c.front;
    EXPECT_THAT(Row(run, 7), testing::HasSubstr(c.status)) << Screen(run);
    EXPECT_EQ(run.panel().HelpContext.load(), 210);
  }
}

TEST_F(ModeMenuScreen, AutosearchThatFindsNoEndRestoresTheParameters) {
  // No cable on input 1: nothing but the probe pulse comes back.
  Start([](Instrument& ins) {
    ConnectLine(ins, test::UnpluggedLine(0));
    ins.Language = 1, ins.Gain = 4, ins.MeasuringCursor = 70000;
  });
  OpenModeMenu();
  Choose(Input1, AutosearchItem);
  EXPECT_THAT(Row(d, 2), Reads("End is not found!")) << Screen(d);
  EXPECT_THAT(Row(d, 4), Reads("Possible line is not"));
  EXPECT_THAT(Row(d, 5), Reads("connected or has too"));
  EXPECT_THAT(Row(d, 6), Reads("greater length"));
  Clicks(KeyLeft, 2);
  Clicks(KeyRight, 2);
  EXPECT_THAT(Row(d, 2), Reads("End is not found!"));
  d.Click(KeyF);
  EXPECT_TRUE(OnMeasurementScreen()) << Screen(d);
  EXPECT_EQ(ins().Range, 17);
  EXPECT_EQ(ins().Gain, 4);
  EXPECT_EQ(ins().MeasuringCursor, 70000);
  EXPECT_EQ(ins().PulseWidth, 32);
}

// A view that cuts the power as soon as the screen is cleared while it is armed.
struct PowerCutOnClear : PanelView {
  explicit PowerCutOnClear(Panel& p) : panel(p) {}
  void ColumnWritten(uint8_t, uint8_t) override {}
  void ScreenCleared() override {
    if (armed) panel.CutPower();
  }
  Panel& panel;
  bool armed = false;
};

// The message stays while the searches run: the power is cut when it appears, so the instrument
// stops at the first wait after the searches, with the message still on the display.
TEST_F(ModeMenuScreen, APowerCutDuringTheAutosearchEndsTheInstrumentCleanly) {
  Start([](Instrument& ins) { ins.Input = 1, ins.Language = 1, ins.CompensationOn = 1, ins.CompensationStart = 9; });
  PowerCutOnClear view(d.panel());
  d.panel().SetView(&view);
  OpenModeMenu();
  d.Click(KeyLeft);    // from "Compensation of atten" to "Autosearch"
  view.armed = true;  // the autosearch message clears the screen first
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  d.panel().SetView(nullptr);
  EXPECT_THAT(Row(d, 2), Reads("Goes autoserch of")) << Screen(d);
  EXPECT_THAT(Row(d, 3), Reads("end of line,"));
  EXPECT_THAT(Row(d, 4), Reads("breakaway or short"));
  EXPECT_THAT(Row(d, 5), Reads("for input 2"));
  EXPECT_EQ(ins().CompensationOn, 0);
}

// Zero cursor on the far event's plateau, measuring cursor on its decaying tail, on a quiet
// window of range 19 at zoom 1 (2048 units per column): samples 247 and 170 around base 128.
void TailOfTheFarEvent(Instrument& ins) {
  ins.Range = 19;
  SetRangeLimits(ins);
  ins.Zoom = 1;
  ins.WindowStart = 20000;
  ins.AutoPulse = 0;
  ins.PulseWidth = 0;
  ins.ZeroCursor = 20000 + 80 * 2048;
  ins.MeasuringCursor = 20000 + 90 * 2048;
}

TEST_F(ModeMenuScreen, CompensationRaisesTheFarReflectionToTheNearOne) {
  Start(TailOfTheFarEvent);
  ASSERT_EQ(ins().SampleBuffer[80], 247);
  ASSERT_EQ(ins().SampleBuffer[90], 170);
  OpenModeMenu();
  Choose(Input1, Compensation);
  EXPECT_THAT(Row(d, 2), Reads("Курсоры установлены")) << Screen(d);
  EXPECT_THAT(Row(d, 3), Reads("правильно?"));
  Answer(true);
  EXPECT_TRUE(OnMeasurementScreen()) << Screen(d);
  EXPECT_EQ(ins().CompensationOn, 1);
  EXPECT_EQ(ins().CompensationStart, 48079 + 20000 + 80 * 2048);
  EXPECT_FLOAT_EQ(ins().CompensationCoefficient, static_cast<float>(std::log(42.0 / 119)) / (10 * 2048));
  EXPECT_EQ(ins().SampleBuffer[70], 237);  // before the zero cursor nothing changes
  EXPECT_NEAR(ins().SampleBuffer[90], 247, 1);
}

TEST_F(ModeMenuScreen, EqualAmplitudesGiveACoefficientOfZero) {
  Start([](Instrument& ins) {
    TailOfTheFarEvent(ins);
    ins.MeasuringCursor = 20000 + 85 * 2048;  // the plateau again
  });
  OpenModeMenu();
  Choose(Input1, Compensation);
  Answer(true);
  EXPECT_EQ(ins().CompensationOn, 1);
  EXPECT_EQ(ins().CompensationCoefficient, 0.0f);
  EXPECT_EQ(ins().SampleBuffer[90], 170);  // compensated by a factor of 1
}

TEST_F(ModeMenuScreen, CursorsNotConfirmedChangeNothingAndShowTheMenuAgain) {
  Start(TailOfTheFarEvent);
  OpenModeMenu();
  Choose(Input1, Compensation);
  Answer(false);
  EXPECT_THAT(Row(d, kItemPage + Compensation), Reads("[Компенсация затухания]")) << Screen(d);
  EXPECT_EQ(d.panel().HelpContext.load(), 510);
  EXPECT_EQ(ins().CompensationOn, 0);
  EXPECT_EQ(ins().CompensationStart, 0);
  EXPECT_EQ(ins().CompensationCoefficient, 0.0f);
}

// Cursors the amplitudes cannot be taken from: on the base level, in the wrong order, or off the
// screen (whose column lies past the acquired points).
TEST_F(ModeMenuScreen, MisplacedCursorsAreRefusedUntilKeyF) {
  struct Case {
    int32_t zeroColumn, measuringColumn;
    const char* why;
  };
  for (const Case c : {Case{80, 110, "measuring cursor on the base level"}, Case{90, 80, "measuring before zero"},
                       Case{-10, 90, "zero cursor before the window"}}) {
    test::Driver run;
    LoadDefaults(run.ins());
    TailOfTheFarEvent(run.ins());
    run.ins().MainMenuItem = 10;
    run.ins().ZeroCursor = 20000 + c.zeroColumn * 2048;
    run.ins().MeasuringCursor = 20000 + c.measuringColumn * 2048;
    run.Run([](Instrument& running) { MeasurementLoop(running); });
    run.Click(KeyF);
    run.Click(KeyF);
    run.Click(KeyRight);
    run.Click(KeyRight);
    run.Click(KeyF);
    run.Click(KeyLeft);
    run.Click(KeyF);
    EXPECT_THAT(Row(run, 3), Reads("неправильно!")) << c.why << Screen(run);
    run.Click(KeyLeft);
    run.Click(KeyRight);
    EXPECT_THAT(Row(run, 3), Reads("неправильно!")) << c.why;
    run.Click(KeyF);
    EXPECT_EQ(run.panel().HelpContext.load(), 510) << c.why << Screen(run);
    EXPECT_EQ(run.ins().CompensationOn, 0) << c.why;
    EXPECT_EQ(run.ins().CompensationStart, 0) << c.why;
  }
}

// A fresh instrument's zero cursor sits at 0 m, on the probe pulse: there is no reflection to take
// the loss from, whatever the pulse's height against the line at rest.
TEST_F(ModeMenuScreen, TheDefaultCursorsOnTheProbePulseAreRefused) {
  Start();
  OpenModeMenu();
  Choose(Input1, Compensation);
  Answer(true);
  EXPECT_THAT(Row(d, 2), Reads("Курсоры установлены")) << Screen(d);
  EXPECT_THAT(Row(d, 3), Reads("неправильно!"));
  d.Click(KeyF);
  EXPECT_EQ(ins().CompensationOn, 0);
  EXPECT_EQ(ins().CompensationStart, 0);
}

TEST_F(ModeMenuScreen, ASecondSetupAsksWhetherToAdjustAgain) {
  struct Case {
    uint8_t on;
    bool adjust;
    uint8_t onAfter;
    bool backOnMeasurement;
  };
  // No keeps the set-up (switching it back on); yes goes on to the cursor question, answered no here.
  for (const Case c : {Case{1, false, 1, true}, Case{0, false, 1, true}, Case{1, true, 0, false}, Case{0, true, 0, false}}) {
    test::Driver run;
    LoadDefaults(run.ins());
    SetRangeLimits(run.ins());
    run.ins().MainMenuItem = 10;
    run.ins().Language = 1;
    run.ins().CompensationStart = 50000;
    run.ins().CompensationCoefficient = -1e-5f;
    run.ins().CompensationOn = c.on;
    run.Run([](Instrument& running) { MeasurementLoop(running); });
    run.Click(KeyF);
    run.Click(KeyF);
    if (!c.on) run.Click(KeyRight), run.Click(KeyRight);
    run.Click(KeyF);
    EXPECT_THAT(Row(run, 2), Reads("Adjust compensation")) << Screen(run);
    EXPECT_THAT(Row(run, 3), Reads("of attenuation?"));
    run.Click(c.adjust ? KeyLeft : KeyRight);
    run.Click(KeyF);
    if (c.adjust) {
      EXPECT_THAT(Row(run, 3), Reads("positioned correct?")) << Screen(run);
      run.Click(KeyF);  // no
    }
    EXPECT_EQ(run.ins().CompensationOn, c.onAfter);
    EXPECT_EQ(run.panel().HelpContext.load() == 210, c.backOnMeasurement) << Screen(run);
    EXPECT_EQ(run.ins().CompensationStart, 50000);
    EXPECT_EQ(run.ins().CompensationCoefficient, -1e-5f);
  }
}

// The lesson on a lossy line, through the mode menu: the zero cursor on the top of the first joint,
// the measuring cursor on the top of the second. The far joint comes up to the near one's height,
// the end comes up, and the line at rest stays where it was across the screen.
TEST_F(ModeMenuScreen, CompensationOnALossyLineLiftsTheFarReflectionsAndKeepsTheRest) {
  LineFile gentle;
  std::string error;
  ASSERT_TRUE(ParseLineFile(R"(name = "Joints at 800 and 2400 m"
attenuation_db_per_km = 1.5
input1 = [{at_m = 800, amplitude = 30}, {at_m = 2400, amplitude = 30}, {at_m = 4000, amplitude = 120}])",
                            "gentle.toml", gentle, error))
      << error;
  struct Case {
    const char* what;
    LineData line;
    uint8_t range;
    double nearMetres, farMetres, endMetres;
  };
  const Case cases[] = {{"lossy-6km.toml", test::ShippedLine("lossy-6km.toml").Line, 23, 1000, 3500, 6000},
                        {"1.5 dB/km", gentle.Line, 22, 800, 2400, 4000}};
  for (const Case& c : cases) {
    const int32_t units = 1 << (c.range - 7);
    auto frontColumn = [&](double metres) { return (test::LineTimeAt(metres) - 48079) / units + 1; };
    // The screen without compensation, and the top of each reflection on it.
    test::BareInstrument plain;
    LoadDefaults(plain.ins);
    ConnectLine(plain.ins, c.line);
    plain.ins.Range = c.range, plain.ins.Gain = 1;
    SetRangeLimits(plain.ins);
    Acquire(plain.ins, 0);
    const uint8_t* before = plain.ins.SampleBuffer;
    const uint8_t rest = plain.ins.RestLevel;
    auto height = [&](const uint8_t* samples, int32_t front, int32_t& top) {
      int32_t h = 0;
      for (int32_t col = front; col < front + 6 && col < 128; ++col)
        if (std::abs(samples[col] - rest) > h) h = std::abs(samples[col] - rest), top = col;
      return h;
    };
    int32_t nearTop = 0, farTop = 0, endTop = 0;
    const int32_t nearHeight = height(before, frontColumn(c.nearMetres), nearTop);
    ASSERT_LT(height(before, frontColumn(c.farMetres), farTop) * 8, nearHeight * 7) << c.what;
    const int32_t endHeight = height(before, frontColumn(c.endMetres), endTop);

    test::Driver run;
    LoadDefaults(run.ins());
    ConnectLine(run.ins(), c.line);
    run.ins().Range = c.range, run.ins().Gain = 1;
    SetRangeLimits(run.ins());
    run.ins().MainMenuItem = 10;
    run.ins().ZeroCursor = nearTop * units;
    run.ins().MeasuringCursor = farTop * units;
    run.Run([](Instrument& running) { MeasurementLoop(running); });
    run.Click(KeyF);
    run.Click(KeyF);
    for (int i = Input1; i < Compensation; ++i) run.Click(KeyRight);
    run.Click(KeyF);
    ASSERT_THAT(Row(run, 3), Reads("правильно?")) << Screen(run);
    run.Click(KeyLeft);
    run.Click(KeyF);
    ASSERT_EQ(run.ins().CompensationOn, 1) << Screen(run);
    const uint8_t* after = run.ins().SampleBuffer;
    int32_t top = 0;
    EXPECT_NEAR(height(after, frontColumn(c.farMetres), top), nearHeight, nearHeight / 8) << c.what;
    EXPECT_GT(height(after, frontColumn(c.endMetres), top), endHeight) << c.what;
    for (int32_t col = 0; col < 128; ++col)
      if (before[col] == rest) {
        EXPECT_NEAR(after[col], rest, 2) << c.what << " column " << col;
      }
  }
}

}  // namespace
}  // namespace varek
