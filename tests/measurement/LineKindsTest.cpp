// SPDX-License-Identifier: GPL-3.0-or-later
// Lines described by kind: each fault's reflection against the load it puts on the line, and the
// trace a technician reads from them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "line/LineFile.h"
#include "line/LineModel.h"
#include "line/Reflections.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"
#include "support/Driver.h"
#include "support/Lcd.h"
#include "support/TempFolder.h"
#include "support/TrainingLines.h"

namespace varek {
namespace {

KindEvent Fault(EventKind kind, double metres, double resistance = 0, double length = 0, double impedance = 0) {
  KindEvent e;
  e.Kind = kind;
  e.AtMetres = metres;
  e.ResistanceOhm = resistance;
  e.LengthMetres = length;
  e.ImpedanceOhm = impedance;
  return e;
}

InputLine Reflections(std::initializer_list<KindEvent> events, CableSpec cable = {}) {
  InputDescription input;
  input.Cable = cable;
  for (const KindEvent& e : events) input.Events[input.Count++] = e;
  InputLine line;
  InputReflections(input, line);
  return line;
}

struct Expected {
  double metres;  // at the cable's VOP 500
  double height;  // 120 x rho x what came through before, in converter steps
};

TEST(LineKinds, EachKindReflectsWithTheSignHeightAndPlaceItsLoadGives) {
  struct Case {
    const char* what;
    std::vector<KindEvent> events;
    std::vector<Expected> reflections;
    CableSpec cable = {};
  };
  const double third = 1.0 / 3;
  const Case cases[] = {
      {"open", {Fault(EventKind::Open, 500)}, {{500, 120}}},
      {"short", {Fault(EventKind::Short, 500)}, {{500, -120}}},
      {"load coil", {Fault(EventKind::LoadCoil, 500)}, {{500, 120}}},
      {"100 ohm across 100 ohm", {Fault(EventKind::Resistive, 500, 100)}, {{500, -120 * third}}},
      {"the same on a 50 ohm cable", {Fault(EventKind::Resistive, 500, 100)}, {{500, -120 * 0.2}}, {500, 50, 0}},
      {"100 ohm in one wire", {Fault(EventKind::Series, 500, 100)}, {{500, 120 * third}}},
      {"water at 60 ohm", {Fault(EventKind::Water, 500, 0, 50, 60)}, {{500, -30}, {550, 30 * (1 - 0.0625)}}},
      {"water by default", {Fault(EventKind::Water, 500, 0, 50)}, {{500, -120 / 9.0}, {550, 120 / 9.0 * 80 / 81}}},
      {"split by default", {Fault(EventKind::Split, 500, 0, 20)}, {{500, 120 * 3 / 23.0}, {520, -120 * 3 / 23.0 * 520 / 529}}},
      {"50 ohm cable from 500 m", {Fault(EventKind::CableChange, 500, 0, 0, 50)}, {{500, -40}}},
      {"bridged tap", {Fault(EventKind::BridgedTap, 300, 0, 100)}, {{300, -40}, {400, 120 * 4 / 9.0}}},
      {"loss", {Fault(EventKind::Open, 1000)}, {{1000, 120 * std::pow(10, -4.0 / 20)}}, {500, 100, 2}},
      {"a fault, then the end beyond it",
       {Fault(EventKind::Open, 600), Fault(EventKind::Resistive, 200, 100)},
       {{200, -40}, {600, 120 * 4 / 9.0}}},
      {"the tap's end comes back after a fault beyond its junction",
       {Fault(EventKind::BridgedTap, 300, 0, 200), Fault(EventKind::Series, 400, 50)},
       {{300, -40}, {400, 120 * 0.2 * 4 / 9.0}, {500, 120 * 4 / 9.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputDescription input;
    input.Cable = c.cable;
    for (const KindEvent& e : c.events) input.Events[input.Count++] = e;
    InputLine line;
    InputReflections(input, line);
    ASSERT_EQ(line.Count, c.reflections.size() + 1);
    EXPECT_EQ(line.Events[0].Start, kProbeEcho.Start);
    for (size_t i = 0; i < c.reflections.size(); ++i) {
      const LineEvent& got = line.Events[i + 1];
      EXPECT_EQ(got.Start, test::LineTimeAt(c.reflections[i].metres)) << i;
      EXPECT_NEAR(got.Amplitude, c.reflections[i].height, 0.5) << i;
      EXPECT_EQ(got.Width, 0) << i;
    }
  }
  // Another cable's velocity moves what lies beyond it: 100 m at VOP 620 take longer than at 500.
  KindEvent slower = Fault(EventKind::CableChange, 500, 0, 0, 150);
  slower.Vop = 620;
  const InputLine line = Reflections({slower, Fault(EventKind::Open, 600)});
  ASSERT_EQ(line.Count, 3u);
  EXPECT_EQ(line.Events[1].Amplitude, 24);  // rho 0.2
  EXPECT_EQ(line.Events[2].Amplitude, 115);  // 120 x (1 - 0.04)
  EXPECT_EQ(line.Events[2].Start,
            kDistanceZeroTime + std::lround(500 / LineMetresPerUnit(500) + 100 / LineMetresPerUnit(620)));
}

TEST(LineKinds, NothingComesBackFromBeyondAnOpenAShortOrALoadCoil) {
  for (const EventKind end : {EventKind::Open, EventKind::Short, EventKind::LoadCoil}) {
    SCOPED_TRACE(EventKindName(end));
    const InputLine alone = Reflections({Fault(EventKind::Resistive, 200, 50), Fault(end, 500)});
    const InputLine more = Reflections({Fault(EventKind::Resistive, 200, 50), Fault(end, 500),
                                        Fault(EventKind::Open, 800), Fault(EventKind::Water, 450, 0, 100),
                                        Fault(EventKind::BridgedTap, 600, 0, 50)});
    // The water's start before the end shows; its end, past the end, does not.
    ASSERT_EQ(more.Count, alone.Count + 1);
    EXPECT_EQ(more.Events[alone.Count].Start, alone.Events[alone.Count - 1].Start);
    EXPECT_LT(more.Events[alone.Count - 1].Start, test::LineTimeAt(500));
  }
}

TEST(LineKinds, TheHigherTheResistanceTheShallowerTheDip) {
  int32_t previous = -121;
  for (const double ohms : {0.0, 10.0, 100.0, 200.0, 1000.0, 5000.0}) {
    const InputLine line = Reflections({Fault(EventKind::Resistive, 500, ohms)});
    ASSERT_EQ(line.Count, 2u) << ohms;
    EXPECT_GT(line.Events[1].Amplitude, previous) << ohms;
    EXPECT_LT(line.Events[1].Amplitude, 0) << ohms;
    previous = line.Events[1].Amplitude;
  }
  EXPECT_EQ(previous, -1);  // 5 kOhm: a step, all but lost in the trace
  EXPECT_EQ(Reflections({Fault(EventKind::Resistive, 500, 0)}).Events[1].Amplitude, -120);  // a short
}

// The trace of a line at Range 19 (4096 units a column), from the factory settings.
class KindTrace : public ::testing::Test {
 protected:
  void Take(std::initializer_list<KindEvent> events) {
    LineDescription description = EmptyDescription("trace");
    for (const KindEvent& e : events) description.Inputs[0].Events[description.Inputs[0].Count++] = e;
    LineData line;
    std::string error;
    ASSERT_TRUE(BuildLine(description, line, error)) << error;
    LoadDefaults(ins);
    ins.Range = 19;
    SetRangeLimits(ins);
    ConnectLine(ins, line);
    Acquire(ins, 0);
  }
  int32_t Column(double metres) const {
    const int32_t units = 1 << (ins.Range - 7);
    return (test::LineTimeAt(metres) - ins.PulseFront + ins.PulseShift + units - 1) / units;
  }
  // The largest departure from the quiet level before the front in the columns from `front` on.
  int32_t Height(int32_t front) const {
    int32_t height = 0;
    for (int32_t c = front; c < front + 10; ++c) {
      const int32_t d = ins.SampleBuffer[c] - ins.SampleBuffer[front - 2];
      if (std::abs(d) > std::abs(height)) height = d;
    }
    return height;
  }
  // The first column from `from` on that departs by more than `by` in the direction of its sign.
  int32_t FrontOf(int32_t from, int32_t by) const {
    for (int32_t c = from; c < 128; ++c)
      if ((ins.SampleBuffer[c] - 128) * (by > 0 ? 1 : -1) > std::abs(by)) return c;
    return -1;
  }

  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(KindTrace, AShortIsAsDeepAsAnOpenIsTallAndAHundredOhmsAThirdOfIt) {
  Take({Fault(EventKind::Open, 500)});
  const int32_t open = Height(Column(500));
  Take({Fault(EventKind::Short, 500)});
  const int32_t shorted = Height(Column(500));
  Take({Fault(EventKind::Resistive, 500, 100)});
  const int32_t resistive = Height(Column(500));
  EXPECT_GT(open, 110);
  EXPECT_NEAR(-shorted, open, 1);
  EXPECT_NEAR(-3 * resistive, open, 3);
  // A fault beyond the open does not show: the trace is the open's alone.
  Take({Fault(EventKind::Open, 500)});
  const std::vector<uint8_t> alone(ins.SampleBuffer, ins.SampleBuffer + 128);
  Take({Fault(EventKind::Open, 500), Fault(EventKind::Short, 600)});
  EXPECT_EQ(std::vector<uint8_t>(ins.SampleBuffer, ins.SampleBuffer + 128), alone);
}

TEST_F(KindTrace, ABridgedTapDipsAtItsJunctionAndPeaksOneTapLengthOn) {
  Take({Fault(EventKind::BridgedTap, 300, 0, 100)});
  const int32_t dip = FrontOf(Column(300) - 4, -20), peak = FrontOf(Column(300), 20);
  EXPECT_GE(dip, Column(300));
  EXPECT_LE(dip, Column(300) + 1);
  EXPECT_GE(peak, Column(400));
  EXPECT_LE(peak, Column(400) + 1);
}

TEST(LineKinds, AFileByKindGivesWhatTheDescriptionGives) {
  const LineData line = test::EveryKindLine();
  // Input 2 lies on a pair of its own impedance: the resistive fault there takes 120 ohm's rho.
  ASSERT_EQ(line.Inputs[1].Count, 3u);
  EXPECT_EQ(line.Inputs[1].Events[1].Amplitude,
            std::lround(-120 * 120.0 / 220 * std::pow(10, -2 * 1.5 * 0.3 / 20)));
  EXPECT_EQ(line.Inputs[1].Events[2].Start, test::LineTimeAt(650));
  // Input 1: series, water (2), tap junction and end, resistive, split (2), cable change, load coil.
  EXPECT_EQ(line.Inputs[0].Count, 11u);
}

// A line connected while the live trace is up (as the editors connect every change) shows at once,
// without a key.
TEST(LiveLine, AConnectedLineShowsOnTheLiveTraceAtOnce) {
  test::TempFolder folder("varek-");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());  // no memory image: F starts the measurement
  {
    test::Driver d;
    d.PowerOn();
    d.Click(KeyF);
    const std::string before = test::Art(d.panel());
    LineDescription description = EmptyDescription("short");
    description.Inputs[0].Events[description.Inputs[0].Count++] = Fault(EventKind::Short, 100);
    LineData line;
    std::string error;
    ASSERT_TRUE(BuildLine(description, line, error)) << error;
    d.panel().ConnectLine(std::make_shared<const LineData>(line));
    d.Settle();
    EXPECT_EQ(d.ins().Line.Inputs[0].Count, 2u);
    EXPECT_NE(test::Art(d.panel()), before);
  }
  std::filesystem::current_path(previous);
}

// Lines written before faults had kinds read as they did, reflection for reflection, so every
// sample stays as it was.
TEST(LineKinds, AmplitudeLinesKeepEveryReflection) {
  struct Case {
    const char* file;
    std::vector<LineEvent> input1, input2;
  };
  const Case cases[] = {
      {"factory.toml", {{100000, -30}, {200000, 120}}, {{100000, -30}, {200000, 120}}},
      {"lossy-6km.toml", {{703429, 25}, {2341804, 16}, {3980179, 40}}, {{703429, 25}, {2341804, 16}, {3980179, 40}}},
      {"noisy.toml", {{310219, -12}, {572359, 120}}, {{310219, -12}, {572359, 120}}},
      {"open-end-1240m.toml", {{860713, 120}}, {{860713, 120}}},
      {"short-300m.toml", {{244684, -120}}, {{244684, -120}}},
      {"two-pairs.toml", {{179149, -20}, {637894, 120}}, {{179149, -20}, {316773, 120}}},
      {"wet-splice.toml", {{441289, -25, 90000}, {1031104, 120}}, {{441289, -25, 90000}, {1031104, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const LineData line = test::AmplitudeLine(c.file).Line;
    for (int input = 0; input < 2; ++input) {
      const std::vector<LineEvent>& expected = input == 0 ? c.input1 : c.input2;
      ASSERT_EQ(line.Inputs[input].Count, expected.size() + 1);
      EXPECT_EQ(line.Inputs[input].Events[0].Start, kProbeEcho.Start);
      EXPECT_EQ(line.Inputs[input].Events[0].Amplitude, kProbeEcho.Amplitude);
      for (size_t i = 0; i < expected.size(); ++i) {
        const LineEvent& got = line.Inputs[input].Events[i + 1];
        EXPECT_EQ(got.Start, expected[i].Start) << input << " " << i;
        EXPECT_EQ(got.Amplitude, expected[i].Amplitude) << input << " " << i;
        EXPECT_EQ(got.Width, expected[i].Width) << input << " " << i;
      }
    }
    EXPECT_EQ(line.Noise, c.file == std::string("noisy.toml") ? 12 : 0);
  }
}

}  // namespace
}  // namespace varek
