// SPDX-License-Identifier: GPL-3.0-or-later
// The judge and the autosearch read a place at the same range: the autosearch's own reading of an
// exercise's end is judged correct.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Generator.h"
#include "Verdict.h"
#include "line/LineModel.h"
#include "line/Reflections.h"
#include "measurement/Autosearch.h"
#include "measurement/NumberFormats.h"
#include "measurement/Parameters.h"
#include "measurement/PulseFrontCalibration.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek::practice {
namespace {

TEST(PracticeAutosearch, TheAutosearchsReadingOfALevelOneEndIsJudgedCorrect) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Exercise exercise;
    ASSERT_TRUE(GenerateExercise(1, seed, exercise));
    LineData line;
    std::string error;
    ASSERT_TRUE(BuildLine(exercise.Line, line, error)) << error;
    test::BareInstrument bare;
    Instrument& ins = bare.ins;
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ConnectLine(ins, line);
    if (exercise.DrumVop != 0) ins.Vop = exercise.DrumVop;
    PulseFrontCalibration(ins);
    ASSERT_FALSE(SearchLineEnd(ins)) << "seed " << seed;
    // The reading as the status line prints it.
    char reading[32];
    std::snprintf(reading, sizeof reading, Distance8Format(CursorDistance(ins)), CursorDistance(ins));
    const Question& question = exercise.Questions.front();
    ASSERT_EQ(question.What, Ask::EndDistance);
    const Verdict verdict = Judge(question, reading);
    EXPECT_TRUE(verdict.Correct) << "seed " << seed << ": L=" << reading << " against " << question.TruthMetres
                                 << ", " << verdict.ErrorColumns << " columns";
  }
}

}  // namespace
}  // namespace varek::practice
