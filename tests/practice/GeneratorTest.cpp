// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Generator.h"
#include "PracticeTexts.h"
#include "Resolution.h"
#include "Verdict.h"
#include "Visibility.h"
#include "line/LineFile.h"
#include "line/LineFileText.h"
#include "line/Reflections.h"

namespace varek::practice {
namespace {

// Where each event's reflections begin and end along the line: a stretch and a tap reflect again at
// their far end.
struct Span {
  // For an event that reflects at one point, To equals From.
  double From, To;
  EventKind Kind;
};
std::vector<Span> Spans(const InputDescription& input) {
  std::vector<Span> spans;
  for (uint32_t i = 0; i < input.Count; ++i) {
    const KindEvent& e = input.Events[i];
    const bool far = e.Kind == EventKind::Water || e.Kind == EventKind::Split || e.Kind == EventKind::BridgedTap;
    // The length counts for the three far-end kinds alone; for the others it is ignored, whatever
    // it holds.
    spans.push_back({e.AtMetres, e.AtMetres + (far ? e.LengthMetres : 0), e.Kind});
  }
  return spans;
}

// Fixed notation, because Judge does not understand an exponent such as 1e3. Rounding to three
// decimals moves a value by about half a millimetre at most.
std::string Metres(double metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", metres);
  return text;
}

// Each level's scan on its own, so that the levels run side by side.
class PracticeGeneratorLevel : public testing::TestWithParam<uint32_t> {};

TEST_P(PracticeGeneratorLevel, MakesFairLinesAndJudgesTheTruthCorrect) {
  const uint32_t level = GetParam();
  {
    for (uint32_t seed = 0; seed < 1000; ++seed) {
      SCOPED_TRACE("exercise " + ExerciseId(level, seed));
      Exercise exercise;
      ASSERT_TRUE(GenerateExercise(level, seed, exercise));
      LineData line;
      std::string error;
      ASSERT_TRUE(BuildLine(exercise.Line, line, error)) << error;
      const InputDescription& input = exercise.Line.Inputs[0];
      const uint16_t vop = input.Cable.Vop;
      const std::vector<Span> spans = Spans(input);
      // Outside the probe pulse, within the longest range, each event told apart from the one before
      // on the range that shows it, and a tap's end apart from its junction.
      EXPECT_GE(spans.front().From, 30);
      EXPECT_LT(spans.back().To, PositionLimits(vop).High);
      for (size_t i = 0; i < spans.size(); ++i) {
        const double column = ColumnMetresAt(spans[i].To, vop);
        if (i) {
          EXPECT_GT(spans[i].From - spans[i - 1].To, 2 * column) << spans[i - 1].To << " " << spans[i].From;
        }
        if (spans[i].Kind == EventKind::BridgedTap) {
          EXPECT_GT(spans[i].To - spans[i].From, 2 * column);
        }
      }
      // A change of cable changes the impedance in force, so it shows; its kind, a plain dip or rise
      // as a resistance would give, is never asked.
      double ohms = input.Cable.ImpedanceOhm;
      for (uint32_t i = 0; i < input.Count; ++i)
        if (input.Events[i].Kind == EventKind::CableChange) {
          EXPECT_NE(input.Events[i].ImpedanceOhm, ohms) << i;
          ohms = input.Events[i].ImpedanceOhm;
        }
      for (const Question& question : exercise.Questions) {
        if (question.What == Ask::FaultKind) {
          EXPECT_NE(question.TruthKind, EventKind::CableChange);
        }
      }
      // Every event stands a converter step or more above a quiet line at the range that shows it,
      // with that range's probe pulse, as the line model shows the line.
      for (const EventSight& sight : SightEvents(exercise.Line)) {
        EXPECT_GE(sight.Height, kLeastHeightSteps) << sight.AtMetres << " m";
        EXPECT_LT(sight.Unrest, kMostUnrestSteps) << sight.AtMetres << " m";
      }
      // A fault before the end from level 2 on, two or three at level 4.
      const uint32_t faults = input.Count - 1;
      EXPECT_EQ(faults >= 1, level >= 2);
      if (level == 4) {
        EXPECT_TRUE(faults == 2 || faults == 3) << faults;
      }
      // The end is last and ends the line.
      const EventKind end = input.Events[input.Count - 1].Kind;
      EXPECT_TRUE(end == EventKind::Open || end == EventKind::Short || end == EventKind::LoadCoil);
      EXPECT_EQ(exercise.DrumVop != 0, level >= 3);

      ASSERT_FALSE(exercise.Questions.empty());
      EXPECT_EQ(exercise.Questions.back().What, Ask::EndDistance);
      for (const Question& question : exercise.Questions) {
        const std::string truth = question.What == Ask::FaultKind ? EventKindName(question.TruthKind)
                                                                  : Metres(question.TruthMetres);
        EXPECT_TRUE(Judge(question, truth).Correct);
        if (question.What == Ask::FaultKind) continue;
        const double off = question.ToleranceMetres + question.ColumnMetres;
        for (const double answer : {question.TruthMetres + off, question.TruthMetres - off})
          EXPECT_FALSE(Judge(question, Metres(answer)).Correct) << answer;
        // A learner who sets the VOP until the screen reads the drum's label, in either language, and
        // reads the place within a column at that setting, is right.
        if (exercise.DrumVop == 0) continue;
        for (const bool english : {false, true}) {
          uint16_t lowest = 0, highest = 0;
          LabelSettings(exercise.DrumVop, english, lowest, highest);
          for (uint32_t set = lowest; set <= highest; ++set) {
            const double read = question.TruthMetres * (1 + exercise.DrumVop / 1000.0) / (1 + set / 1000.0);
            for (const double answer : {read + 0.999 * question.ColumnMetres, read - 0.999 * question.ColumnMetres})
              EXPECT_TRUE(Judge(question, Metres(answer)).Correct) << "VOP " << set << ": " << answer;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PracticeGeneratorLevel, testing::Range(1u, kLevels + 1),
                         [](const testing::TestParamInfo<uint32_t>& level) { return "Level" + std::to_string(level.param); });

TEST(PracticeGenerator, TheSameLevelAndSeedGiveTheSameExercise) {
  for (const auto& [level, seed] : {std::pair{1u, 5u}, {2u, 17u}, {3u, 0u}, {4u, 4294967295u}}) {
    Exercise a, b, other;
    ASSERT_TRUE(GenerateExercise(level, seed, a));
    ASSERT_TRUE(GenerateExercise(level, seed, b));
    // For the last pair seed + 1 wraps to 0, as unsigned arithmetic does, so the largest seed is
    // compared with the smallest.
    ASSERT_TRUE(GenerateExercise(level, seed + 1, other));
    EXPECT_EQ(LineFileText(a.Line), LineFileText(b.Line));
    EXPECT_NE(LineFileText(a.Line), LineFileText(other.Line));
  }
  Exercise none;
  EXPECT_FALSE(GenerateExercise(0, 1, none));
  EXPECT_FALSE(GenerateExercise(kLevels + 1, 1, none));
}

TEST(PracticeGenerator, TheRevealedLineFileConnectsTheSameLine) {
  for (uint32_t level = 1; level <= kLevels; ++level) {
    Exercise exercise;
    ASSERT_TRUE(GenerateExercise(level, 17, exercise));
    LineData built;
    std::string error;
    ASSERT_TRUE(BuildLine(exercise.Line, built, error));
    LineFile read;
    ASSERT_TRUE(ParseLineFile(LineFileText(exercise.Line), "revealed", read, error)) << error;
    for (int i = 0; i < 2; ++i) {
      // The counts must agree first, since the events are then compared by index.
      ASSERT_EQ(read.Line.Inputs[i].Count, built.Inputs[i].Count);
      for (uint32_t e = 0; e < built.Inputs[i].Count; ++e) {
        // Compared without a tolerance: the text must keep enough digits for the parsed line to
        // land on the same values.
        EXPECT_EQ(read.Line.Inputs[i].Events[e].Start, built.Inputs[i].Events[e].Start);
        EXPECT_EQ(read.Line.Inputs[i].Events[e].Amplitude, built.Inputs[i].Events[e].Amplitude);
      }
    }
    EXPECT_EQ(read.Line.Noise, built.Noise);
    EXPECT_EQ(read.Line.NoiseSeed, built.NoiseSeed);
  }
}

TEST(PracticeIds, ParseAndRefuse) {
  uint32_t level = 0, seed = 0;
  EXPECT_TRUE(ParseExerciseId("2-17", level, seed));
  EXPECT_EQ(level, 2u);
  EXPECT_EQ(seed, 17u);
  // These include the values just past the limits: level 5, and 4294967296, one more than a 32-bit
  // seed holds. A leading space is refused here, though Judge accepts one around a distance.
  for (const char* bad : {"", "2", "2-", "-17", "0-1", "5-1", "2-x", "2-17-1", "2-4294967296", " 2-17"})
    EXPECT_FALSE(ParseExerciseId(bad, level, seed)) << bad;
}

TEST(PracticeVerdict, ReadsAnswersAsPeopleTypeThem) {
  Question distance;
  distance.What = Ask::EndDistance;
  distance.TruthMetres = 412.5;
  distance.ToleranceMetres = 3.125;
  distance.ColumnMetres = 3.125;
  struct Case {
    const char* answer;
    bool understood, correct;
  } cases[] = {{"412.5", true, true},  {"412,5", true, true},  {" 415.6 ", true, true}, {"415.7", true, false},
               {"409.4", true, true},  {"409.3", true, false}, {"", false, false},      {"four", false, false},
               {"-412", false, false}, {"1e3", false, false},  {" 412,50", true, true}, {"4,12.5", false, false},
               {"412,", true, true},   {",", false, false}};
  for (const Case& c : cases) {
    const Verdict verdict = Judge(distance, c.answer);
    EXPECT_EQ(verdict.Understood, c.understood) << c.answer;
    EXPECT_EQ(verdict.Correct, c.correct) << c.answer;
  }
  EXPECT_DOUBLE_EQ(Judge(distance, "418.75").ErrorColumns, 2.0);

  // A kind, or one the screen shows alike in sign and shape.
  struct KindCase {
    EventKind truth;
    const char* answer;
    bool understood, correct;
  } kinds[] = {{EventKind::BridgedTap, "bridged_tap", true, true}, {EventKind::BridgedTap, "water", true, true},
               {EventKind::Water, "bridged_tap", true, true},      {EventKind::BridgedTap, "open", true, false},
               {EventKind::BridgedTap, "split", true, false},      {EventKind::Resistive, "cable_change", true, true},
               {EventKind::Series, "cable_change", true, true},    {EventKind::CableChange, "resistive", true, true},
               {EventKind::Resistive, "series", true, false},      {EventKind::Water, "resistive", true, false},
               {EventKind::Split, "water", true, false},           {EventKind::Open, "load_coil", true, true},
               {EventKind::Short, "open", true, false},            {EventKind::BridgedTap, "tap", false, false}};
  for (const KindCase& c : kinds) {
    Question kind;
    kind.What = Ask::FaultKind;
    kind.TruthKind = c.truth;
    const Verdict verdict = Judge(kind, c.answer);
    EXPECT_EQ(verdict.Understood, c.understood) << c.answer;
    EXPECT_EQ(verdict.Correct, c.correct) << EventKindName(c.truth) << " answered " << c.answer;
  }
}

TEST(PracticeLabels, TheSettingsThatReadAsTheDrumsLabel) {
  struct Case {
    uint16_t drum;
    bool english;
    uint16_t lowest, highest;
  } cases[] = {{440, true, 440, 441}, {460, true, 459, 460}, {560, true, 559, 561}, {440, false, 440, 440},
               {0, true, 0, 0},       {0, false, 0, 0},       {6000, true, 5969, 6000}};
  for (const Case& c : cases) {
    uint16_t lowest = 1, highest = 1;
    LabelSettings(c.drum, c.english, lowest, highest);
    EXPECT_EQ(lowest, c.lowest) << c.drum << (c.english ? " en" : " ru");
    EXPECT_EQ(highest, c.highest) << c.drum << (c.english ? " en" : " ru");
  }
}

}  // namespace
}  // namespace varek::practice
